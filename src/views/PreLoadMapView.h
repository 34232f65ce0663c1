#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "components/Alert.h"
#include "components/MapFrame.h"
#include "components/TurningImage.h"
#include "platform/webmap/MapExtent.h"
#include "views/AreaDownloadEngine.h"
#include "views/Screen.h"

class DrawTool;
class GraphicsLayer;
class SimpleFillSymbol;
namespace customThread {
class MapAnalyzeRunnable;
class PseudoThread;
}

// The chart area download: the user draws a rectangle on the chart, has its
// tiles listed, sees their size against the free space, and downloads them
// into the offline store, with stop and resume.
class PreLoadMapView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_MOC_INCLUDE("platform/webmap/DrawTool.h")
    Q_MOC_INCLUDE("platform/webmap/GraphicsLayer.h")
    Q_PROPERTY(MapFrame *frame READ frame CONSTANT)
    Q_PROPERTY(AreaDownloadEngine *run READ run CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(Alert *alert3 READ alert3 CONSTANT)
    Q_PROPERTY(TurningImage *bussola READ bussola CONSTANT)
    Q_PROPERTY(DrawTool *myDrawTool READ myDrawTool CONSTANT)
    Q_PROPERTY(GraphicsLayer *mySelectGraphicsLayer READ mySelectGraphicsLayer CONSTANT)
    Q_PROPERTY(QString dinstanceSelected READ dinstanceSelected NOTIFY panelsChanged)
    Q_PROPERTY(bool botPreLoadVisible READ botPreLoadVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool botClearVisible READ botClearVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool botStopDVisible READ botStopDVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY panelsChanged)
    Q_PROPERTY(bool panelDownloadVisible READ panelDownloadVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool asbVisible READ asbVisible CONSTANT)
    Q_PROPERTY(bool isDrawArea READ isDrawArea NOTIFY panelsChanged)
    Q_PROPERTY(bool addToMap READ addToMap NOTIFY panelsChanged)
    Q_PROPERTY(bool groupDirectionVisible READ groupDirectionVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool groupSpeedVisible READ groupSpeedVisible NOTIFY panelsChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY speedTextChanged)
    Q_PROPERTY(double instrumentsScale READ instrumentsScale CONSTANT)
    Q_PROPERTY(double roseScale READ roseScale CONSTANT)

public:
    // Reads the free bytes of the volume holding a folder; none when unknown.
    using FreeSpaceProbe = std::function<std::optional<double>(const QString &folder)>;

    explicit PreLoadMapView(QObject *parent = nullptr);
    ~PreLoadMapView() override;

    // The main menu's caption of this screen, fetched when the screen is made.
    QString title() const override { return m_title; }
    MapFrame *frame() { return m_frame; }
    AreaDownloadEngine *run() { return &m_run; }
    Alert *alert() { return m_frame->alert(); }
    Alert *alert2() { return &m_alert2; }
    Alert *alert3() { return &m_alert3; }
    TurningImage *bussola() { return &m_bussola; }
    DrawTool *myDrawTool() const { return m_drawTool; }
    GraphicsLayer *mySelectGraphicsLayer() const { return m_selectLayer; }
    QString dinstanceSelected() const { return m_distance; }
    bool botPreLoadVisible() const { return m_analyseVisible; }
    bool botClearVisible() const { return m_clearVisible; }
    bool botStopDVisible() const { return m_stopAnalysisVisible; }
    bool loading() const { return m_loading; }
    bool panelDownloadVisible() const { return m_panelDownload; }
    bool asbVisible() const { return m_asbVisible; }
    bool isDrawArea() const;
    bool groupDirectionVisible() const { return m_groupDirection; }
    bool groupSpeedVisible() const { return m_groupSpeed; }
    QString speedText() const { return m_speedText; }
    double instrumentsScale() const { return m_instrumentsScale; }
    double roseScale() const { return m_roseScale; }

    // The last rectangle drawn, Web Mercator metres.
    std::optional<MapExtent> geometry() const { return m_geometry; }
    bool addToMap() const { return m_addToMap; }
    customThread::MapAnalyzeRunnable *runnable() const { return m_runnable.get(); }
    customThread::PseudoThread *thread() const { return m_thread; }
    // Where the next download starts in the list, and whether it continues a saved one.
    qsizetype startPosition() const { return m_startAt; }
    bool continuation() const { return m_continuation; }

    Q_INVOKABLE void backButton();
    Q_INVOKABLE void tbb_clickHandler();
    Q_INVOKABLE void asb_clickHandler();
    Q_INVOKABLE void rsb_clickHandler();
    Q_INVOKABLE void botPreLoad_clickHandler();
    Q_INVOKABLE void botClear_clickHandler();
    Q_INVOKABLE void botStopD_clickHandler();
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE void cancelDownload();
    Q_INVOKABLE void stopDownload();
    Q_INVOKABLE void closeAlert3();
    Q_INVOKABLE void centreButton();
    Q_INVOKABLE void followButton();
    Q_INVOKABLE void instrumentsButton();
    Q_INVOKABLE void helpYouTube_clickHandler();
    // The rectangle tool's end.
    void drawEnd(const MapExtent &extent);
    // Starts the analysis of an area on the pseudo-thread.
    void startAnalysis(double xmin, double xmax, double ymin, double ymax);
    // The thread's complete and error events.
    void analysisComplete();
    void analysisFailed(const QString &text);
    // Writes the resume point of a download run of this screen; a run that
    // stored nothing of its area leaves the saved one as it is.
    void saveResume();
    void clearSelection();

    static void setFreeSpaceProbe(FreeSpaceProbe probe);
    // The free bytes on the volume that holds the offline store.
    static std::optional<double> freeSpace();

signals:
    void panelsChanged();
    void speedTextChanged();

protected:
    void shown() override;
    void left() override;

private:
    void drawArea(bool addToMap);
    void runEnded(AreaDownloadEngine::End how);
    void ownStep(const QString &heading);
    void openWaypoint(int index);
    void showAlert(const QString &titleKey, const QString &messageKey);
    void setPanels(const std::function<void()> &change);
    void dropThread();

    QString m_title;
    MapFrame *m_frame;
    AreaDownloadEngine m_run;
    Alert m_alert2;
    Alert m_alert3;
    TurningImage m_bussola;
    GraphicsLayer *m_selectLayer;
    SimpleFillSymbol *m_yellowParcels;
    DrawTool *m_drawTool;
    customThread::PseudoThread *m_thread = nullptr;
    std::shared_ptr<customThread::MapAnalyzeRunnable> m_runnable;
    // The job whose list the last run downloads: its area is the resume point's.
    std::shared_ptr<const customThread::MapAnalyzeRunnable> m_runJob;
    std::optional<MapExtent> m_geometry;
    bool m_addToMap = false;
    bool m_continuation = false;
    qsizetype m_startAt = 0;

    QString m_distance;
    bool m_analyseVisible = false;
    bool m_clearVisible = false;
    bool m_stopAnalysisVisible = false;
    bool m_loading = false;
    bool m_panelDownload = false;
    bool m_asbVisible = false;
    bool m_groupDirection = true;
    bool m_groupSpeed = true;
    QString m_speedText;
    double m_instrumentsScale = 1;
    double m_roseScale = 1;
};
