#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

class FrameSource;

namespace utility {

// Runs a job in the render phase of display frames, only while the frame's
// budget has time left, and not at all in a frame after pointer or key
// input, so the job keeps out of the user's way. Made to run one job.
class PseudoThread : public QObject
{
    Q_OBJECT

public:
    // Taken off the budget after input; more than a whole frame at 10 fps or more.
    static constexpr int RENDER_DEDUCTION = 100;
    // True asks for another call; false means done.
    using Job = std::function<bool(const QVariant &)>;

    // Creating the runner starts it.
    PseudoThread(FrameSource *frames, Job job, const QVariant &argument = {}, QObject *parent = nullptr);
    ~PseudoThread() override;

    bool isAttached() const { return m_attached; }

signals:
    void threadComplete();

private:
    void enterFrame();
    void render();
    void detach();

    QPointer<FrameSource> m_frames;
    Job m_job;
    QVariant m_argument;
    bool m_attached = false;
    qint64 m_start = 0;
    std::optional<qint64> m_due;
    bool m_pointer = false;
    bool m_key = false;
};

}
