// Cold start to the first frame: the app's executable against a bare Material
// ApplicationWindow with one Text, each a fresh process, started in turns so
// both meet the same machine load. A run ends at the first frame that Qt
// Quick's render loop reports. Both draw offscreen with the software
// renderer, as the tests do. Prints the median of the pairs' ratios against
// the goal of 1.3. Run by hand: ./build/bench/ColdStart_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {
constexpr int pairs = 15;
constexpr double goalRatio = 1.3;
constexpr int runTimeoutMs = 30000;

// Milliseconds from the start of the process to its first drawn frame.
double firstFrameMs(const QString &program, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray log;
    double ms = -1;
    while (clock.elapsed() < runTimeoutMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        log += process.readAllStandardError();
        if (log.contains("Frame rendered")) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ColdStart(benchmark::State &state)
{
    QTemporaryDir appHome;
    QTemporaryDir bareHome;
    const QString app = QStringLiteral(CORVALE_APP_EXE);
    const QString bare = QStringLiteral(CORVALE_BARE_EXE);
    for (auto _ : state) {
        // One run each first: the app makes its files, both fill the QML cache.
        if (firstFrameMs(app, appHome.path()) < 0 || firstFrameMs(bare, bareHome.path()) < 0) {
            state.SkipWithError("a process drew no frame");
            return;
        }
        std::vector<double> ratios, appMs, bareMs;
        for (int i = 0; i < pairs; ++i) {
            const double a = firstFrameMs(app, appHome.path());
            const double b = firstFrameMs(bare, bareHome.path());
            if (a < 0 || b < 0) {
                state.SkipWithError("a process drew no frame");
                return;
            }
            appMs.push_back(a);
            bareMs.push_back(b);
            ratios.push_back(a / b);
        }
        const double ratio = median(ratios);
        state.SetIterationTime(median(appMs) / 1000);
        state.counters["app_ms"] = median(appMs);
        state.counters["bare_ms"] = median(bareMs);
        state.counters["ratio"] = ratio;
        state.counters["ratio_per_goal"] = ratio / goalRatio;
    }
}
}

BENCHMARK(ColdStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
