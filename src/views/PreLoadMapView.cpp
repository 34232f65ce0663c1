/*
 * Lets the user draw a rectangle on the map, works out what its tiles would need, and downloads
 * them after a confirmation. The rectangle goes through m_geometry to a job that a PseudoThread
 * runs in slices, and the finished job's tile list goes to m_run. A resume skips the drawing and
 * rebuilds the list from a stored rectangle. m_startAt and m_continuation must be set before
 * startAnalysis, because startDownload reads them once the list is complete. m_runnable is the
 * latest job and m_runJob the one last started as a download, so the two can differ.
 */
#include "views/PreLoadMapView.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <exception>

#include "customThread/MapAnalyzeRunnable.h"
#include "customThread/PseudoThread.h"
#include "database/OfflineDatabasePath.h"
#include "module/WayPoint.h"
#include "platform/webmap/DrawTool.h"
#include "platform/webmap/GraphicsLayer.h"
#include "platform/webmap/SimpleFillSymbol.h"
#include "platform/webmap/SimpleLineSymbol.h"
#include "platform/webmap/WebMap.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/FacebookUtils.h"
#include "utility/FileUtils.h"
#include "utility/LocaleManager.h"
#include "utility/MapDownloadResumeOBJ.h"
#include "utility/MapUtils.h"
#include "utility/NetUtils.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"
#include "views/AppServices.h"

using customThread::MapAnalyzeRunnable;
using customThread::PseudoThread;

namespace {

QString text(const QString &key)
{
    return LocaleManager::getInstance().getString(key);
}

SettingObj &settings()
{
    return AppServices::instance().store<SettingObj>();
}

// A volume that cannot be asked gives no value instead of 0, which the check after the analysis
// would take for a full disk.
std::optional<double> storageFreeBytes(const QString &folder)
{
    QStorageInfo volume(folder);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return double(volume.bytesAvailable());
}

// The probe is made on first use and returned by reference, so setFreeSpaceProbe can replace it
// for all instances of the screen.
PreLoadMapView::FreeSpaceProbe &freeSpaceProbe()
{
    static PreLoadMapView::FreeSpaceProbe probe = storageFreeBytes;
    return probe;
}

constexpr double LargeInstruments = 2.2;
constexpr double LargeRose = 1.5;
constexpr int TracedNewArea = 11;
// Beyond any list the analysis lets through.
constexpr double MaxResumePosition = 1e12;
// Alpha 90 of 255 is about 35 percent, so the map stays readable under the selection.
const QColor parcelYellow(0xFF, 0xE0, 0x00, 90);

} // namespace

PreLoadMapView::PreLoadMapView(QObject *parent)
    : Screen(parent)
    , m_title(text(LocaleManager::MENUVIEW_DOWNLOAD_MAP))
    , m_frame(new MapFrame(*this, MapFrameOptions::forCarrier(MapFrameOptions::Carrier::AreaDownload)))
    , m_run(this)
    , m_selectLayer(new GraphicsLayer(this))
    , m_yellowParcels(new SimpleFillSymbol(
          parcelYellow, new SimpleLineSymbol(QColor(0xFF, 0xC0, 0x00), 2, SimpleLineSymbol::Solid, this), this))
    , m_drawTool(new DrawTool(this))
{
    m_drawTool->setFillSymbol(m_yellowParcels);
    m_drawTool->setGraphicsLayer(m_selectLayer);
    m_frame->addDrawingLayer(m_selectLayer);
    // The draw tool is handed the map on each change, since it has to draw on whichever map the
    // frame holds at the time.
    connect(m_frame, &MapFrame::myMapChanged, this, [this] { m_drawTool->setMap(m_frame->myMap()); });
    connect(m_drawTool, &DrawTool::activeChanged, this, &PreLoadMapView::panelsChanged);
    connect(m_drawTool, &DrawTool::drawEnd, this,
            [this](const MapExtent &extent) { guard("drawEnd", [&] { drawEnd(extent); }); });
    connect(m_frame, &MapFrame::loaded, this, [this] {
        guard("mapLoaded", [this] {
            m_frame->centerMapToPointCurrent(TracedNewArea);
            m_frame->drowAllMarker();
        });
    });
    connect(m_frame, &MapFrame::ownStep, this, [this](const QString &heading) { ownStep(heading); });
    connect(m_frame, &MapFrame::waypointMarkerClicked, this,
            [this](int index) { guard("waypointMarkerClicked", [&] { openWaypoint(index); }); });
    // Adding a point and choosing an area do not go together, so the buttons for a drawn area are
    // hidden.
    connect(m_frame, &MapFrame::addPointToggled, this, [this] {
        setPanels([this] {
            m_analyseVisible = false;
            m_clearVisible = false;
        });
    });
    connect(&m_run, &AreaDownloadEngine::ended, this,
            [this](AreaDownloadEngine::End how) { guard("runEnded", [&] { runEnded(how); }); });

    // The download screen offers no offline chart: it shows the world imagery instead, saved with the next save.
    if (settings().typeMap() == MapUtils::OFFLINE)
        settings().setTypeMap(MapUtils::WORLDMAP);
    if (ConstVar::getInstance().isIPAD) {
        m_instrumentsScale = LargeInstruments;
        m_roseScale = LargeRose;
    }
    // No answer about the offline store counts as no store.
    m_asbVisible = MapFrame::askOfflineStore().value_or(false);
}

PreLoadMapView::~PreLoadMapView()
{
    // The thread holds its job by raw pointer, so it is stopped here, before the members and with
    // them m_runnable are destroyed.
    dropThread();
}

bool PreLoadMapView::isDrawArea() const
{
    return m_drawTool->isActive();
}

// Groups several flag changes under one signal, so listeners see them only in their final
// combination.
void PreLoadMapView::setPanels(const std::function<void()> &change)
{
    change();
    emit panelsChanged();
}

// Messages sent through here share one alert. The download confirmation in m_alert2 and the
// connection warning in m_alert3 are separate, so they can be up beside it.
void PreLoadMapView::showAlert(const QString &titleKey, const QString &messageKey)
{
    alert()->show(text(titleKey), text(messageKey));
}

void PreLoadMapView::shown()
{
    // Shows the last known heading and speed at once instead of waiting for the next position
    // step.
    ownStep(ConstVar::getInstance().myDirection());
}

void PreLoadMapView::left()
{
    // Whatever way the screen is left, the run ends there and the device may sleep.
    try {
        // The position is read from the run, so it is saved before the run is abandoned. A failure
        // is caught here because the screen is going anyway and abandon has to be reached.
        saveResume();
    } catch (const std::exception &e) {
        qWarning("The download's resume point could not be saved: %s", e.what());
    }
    m_run.abandon();
}

// ---- own position

void PreLoadMapView::ownStep(const QString &heading)
{
    // A heading of 90 turns the rose to -90. Text that is no number, or "ND", leaves the rose
    // where it was.
    const double degrees = NumberText::fromText(heading);
    // The rose shows north relative to the heading.
    if (!std::isnan(degrees) && heading != QLatin1String("ND"))
        m_bussola.turnToAngle(-degrees);
    // The formatted texts are compared, so a change in speed too small to show emits nothing.
    const QString speed = MapFrame::speedString(ConstVar::getInstance().mySpeed());
    if (speed != m_speedText) {
        m_speedText = speed;
        emit speedTextChanged();
    }
}

void PreLoadMapView::centreButton()
{
    guard("centreButton", [this] {
        m_frame->centerMapToPointCurrent(TracedNewArea);
        m_frame->setToolCOOpen(false);
    });
}

void PreLoadMapView::followButton()
{
    // The frame's switch closes the callout and tells the new state.
    m_frame->followCurrentPositionButton();
}

void PreLoadMapView::instrumentsButton()
{
    guard("instrumentsButton", [this] {
        setPanels([this] {
            m_groupDirection = !m_groupDirection;
            m_groupSpeed = !m_groupSpeed;
        });
        m_frame->setToolCOOpen(false);
    });
}

void PreLoadMapView::helpYouTube_clickHandler()
{
    guard("helpYouTube_clickHandler", [] { ConstVar::getInstance().goToDownloadMap(); });
}

void PreLoadMapView::openWaypoint(int index)
{
    const auto &list = services().store<WayPointsOBJ>().waypoints;
    // The index comes from a marker on the map, so it is checked against the list as it is now.
    if (index < 0 || index >= int(list.size()))
        return;
    const WayPointPtr wp = list.at(index);
    wp->setView(QStringLiteral("MapView"));
    push(QStringLiteral("AddWaypointView"), wp);
}

// ---- drawing

void PreLoadMapView::tbb_clickHandler()
{
    guard("tbb_clickHandler", [this] { drawArea(false); });
}

void PreLoadMapView::asb_clickHandler()
{
    guard("asb_clickHandler", [this] { drawArea(true); });
}

// Serves both drawing buttons, which differ only in addToMap. The choice is just remembered here
// and first matters in startDownload, after drawing, analysis and confirmation.
void PreLoadMapView::drawArea(bool addToMap)
{
    m_addToMap = addToMap;
    setPanels([this] { m_distance.clear(); });
    // A setting of 1 allows the job without Wi-Fi, so the user is warned but not stopped.
    if (settings().downloadphoneconnection() == 1)
        m_alert3.show(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::MAPVIEW_3G));
    m_frame->setToolCOOpen(false);
    setPanels([this] {
        m_analyseVisible = false;
        m_clearVisible = false;
    });
    // Only the drawn shape goes. m_geometry keeps the previous rectangle until drawEnd replaces
    // it, which is why the analyse button is hidden first.
    m_selectLayer->clear();
    // A second press cancels the drawing.
    if (m_drawTool->isActive())
        m_drawTool->deactivate();
    else
        m_drawTool->activate();
}

void PreLoadMapView::drawEnd(const MapExtent &extent)
{
    // One press gives one rectangle; another needs the button again.
    m_drawTool->deactivate();
    m_geometry = extent;
    // The drawn extent is in Web Mercator, while the distance needs degrees. In the converted
    // points x is the longitude and y the latitude, hence y is passed first below.
    const std::optional<QPointF> sw = m_frame->webMercatorToGeographic({extent.xmin, extent.ymin});
    const std::optional<QPointF> ne = m_frame->webMercatorToGeographic({extent.xmax, extent.ymax});
    setPanels([&] {
        // The text is the diagonal from the south-west to the north-east corner, with two
        // decimals. If a corner cannot be converted it stays empty, yet the buttons still appear,
        // as the analysis works from m_geometry.
        m_distance.clear();
        if (sw && ne)
            m_distance
                = NumberText::toFixed(
                      DistanceConverter::getInstance().distanceFromPointMiles(sw->y(), sw->x(), ne->y(), ne->x()), 2)
                + QStringLiteral(" miles");
        m_analyseVisible = true;
        m_clearVisible = true;
    });
}

// The common way back to an idle screen after a cancel, a refusal or a failure. It leaves
// m_panelDownload alone, so stopDownload and backButton clear that themselves.
void PreLoadMapView::clearSelection()
{
    m_selectLayer->clear();
    m_frame->setToolCOOpen(false);
    setPanels([this] {
        m_distance.clear();
        m_analyseVisible = false;
        m_loading = false;
        m_clearVisible = false;
        m_stopAnalysisVisible = false;
    });
}

void PreLoadMapView::botClear_clickHandler()
{
    guard("botClear_clickHandler", [this] { clearSelection(); });
}

// ---- analysis

void PreLoadMapView::botPreLoad_clickHandler()
{
    guard("botPreLoad_clickHandler", [this] {
        if (!m_geometry)
            return;
        setPanels([this] {
            m_analyseVisible = false;
            m_clearVisible = false;
            m_stopAnalysisVisible = true;
            m_loading = true;
        });
        // Clears what an earlier resume left behind; otherwise a new area would start in the
        // middle of its list and count as a continuation.
        m_continuation = false;
        m_startAt = 0;
        // Without Wi-Fi only a setting of 1 goes on. The panels were already switched to busy, so
        // the refusal has to undo that through clearSelection.
        if (settings().downloadphoneconnection() != 1 && !NetUtils::isConnectyByWiFI()) {
            showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_WIFI);
            clearSelection();
            return;
        }
        startAnalysis(m_geometry->xmin, m_geometry->xmax, m_geometry->ymin, m_geometry->ymax);
        showAlert(LocaleManager::PRELOADMAPVIEW_ANALYIS, LocaleManager::PRELOADMAPVIEW_WAIT);
    });
}

void PreLoadMapView::dropThread()
{
    if (!m_thread)
        return;
    // Its own complaint about a second destroy is of no interest.
    disconnect(m_thread, nullptr, this, nullptr);
    if (m_thread->isRunning())
        m_thread->destroy();
    // Deletion is deferred to the event loop, and the cleared pointer makes a second call do
    // nothing.
    m_thread->deleteLater();
    m_thread = nullptr;
}

// The order is both x bounds, then both y bounds. All four are doubles, so a call in the order
// xmin, ymin, xmax, ymax would compile and analyse the wrong area.
void PreLoadMapView::startAnalysis(double xmin, double xmax, double ymin, double ymax)
{
    // The old thread goes first, because it points at the old job and the assignment to m_runnable
    // below may free that job.
    dropThread();
    // A confirmation still up belongs to the job this one replaces.
    m_alert2.setVisible(false);
    // A running download keeps the list it reads: the job is shared with it.
    m_runnable = std::make_shared<MapAnalyzeRunnable>(xmin, xmax, ymin, ymax);
    // Free space that cannot be read is passed as -1, an amount no readable volume reports.
    m_runnable->setFreeSpaceBound(freeSpace().value_or(-1));
    m_thread = new PseudoThread(m_runnable.get(), QStringLiteral("AnalyzeMap"), MapAnalyzeRunnable::SliceDelayMs,
                                PseudoThread::noTimeout, this);
    connect(m_thread, &PseudoThread::complete, this,
            [this] { guard("analysisComplete", [this] { analysisComplete(); }); });
    connect(m_thread, &PseudoThread::error, this,
            [this](const QString &message) { guard("analysisFailed", [&] { analysisFailed(message); }); });
    m_thread->start();
}

void PreLoadMapView::botStopD_clickHandler()
{
    guard("botStopD_clickHandler", [this] {
        // Only the job is told to stop. The thread object stays until the next startAnalysis or
        // the destructor drops it.
        if (m_runnable)
            m_runnable->stopAnalyis();
        clearSelection();
    });
}

void PreLoadMapView::analysisComplete()
{
    setPanels([this] {
        m_loading = false;
        m_stopAnalysisVisible = false;
    });
    // Takes down the wait message put up when the analysis began.
    alert()->setVisible(false);
    if (!m_runnable)
        return;
    // Measured again, because the space may have changed while the analysis ran. If it cannot be
    // read, only isTooLarge can refuse the area, and the confirmation shows a blank for the free
    // amount.
    const std::optional<double> free = freeSpace();
    if (m_runnable->isTooLarge() || (free && *free < m_runnable->getDimensionArchiveByte())) {
        showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_DISK);
        clearSelection();
        return;
    }
    const QString freeText = free ? FileUtils::getInstance().bytesToString(*free) : QString();
    m_alert2.show(text(LocaleManager::PRELOADMAPVIEW_START),
                  text(LocaleManager::PRELOADMAPVIEW_NEED) + QLatin1Char(' ') + m_runnable->getDimensionArchive()
                      + QLatin1Char(' ') + text(LocaleManager::PRELOADMAPVIEW_FREE) + QLatin1Char(' ') + freeText
                      + QStringLiteral(" , ") + text(LocaleManager::PRELOADMAPVIEW_OFFLINE));
}

void PreLoadMapView::analysisFailed(const QString &message)
{
    qWarning("The area analysis failed: %s", qPrintable(message));
    // The busy state is cleared before the message, so the user can draw again once it is closed.
    clearSelection();
    showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::ACTION_FAILED);
}

void PreLoadMapView::cancelDownload()
{
    guard("cancelDownload", [this] {
        m_alert2.setVisible(false);
        clearSelection();
    });
}

// ---- the download run

void PreLoadMapView::startDownload()
{
    guard("startDownload", [this] {
        m_alert2.setVisible(false);
        // One run at a time: a confirmation made while one goes on starts nothing,
        // nor does one whose list is still being made.
        if (m_run.isRunning() || !m_runnable || !m_runnable->isComplete())
            return;
        setPanels([this] {
            m_distance.clear();
            m_loading = true;
            m_panelDownload = true;
        });
        settings().setOfflineCopyRight(0);
        settings().saveSetting();
        // This pointer shares ownership of the whole job but points at its tile map. The run can
        // therefore go on reading the list after a new analysis has replaced m_runnable.
        const std::shared_ptr<const OrderedTileMap> list(m_runnable, &m_runnable->getMap());
        // The last argument is true only for a new area that is not added to the map; an addition
        // or a resume builds on tiles already stored. m_runJob changes only if the run starts, so
        // it keeps matching the position saveResume reads.
        if (m_run.start(list, m_startAt, !m_addToMap && !m_continuation))
            m_runJob = m_runnable;
    });
}

void PreLoadMapView::stopDownload()
{
    guard("stopDownload", [this] {
        // The run is stopped before its position is saved, so it does not move on past the saved
        // point. If saving throws, the panel is still up and the user can press stop again.
        m_run.stop();
        saveResume();
        setPanels([this] { m_panelDownload = false; });
        clearSelection();
    });
}

void PreLoadMapView::runEnded(AreaDownloadEngine::End how)
{
    switch (how) {
    case AreaDownloadEngine::End::Stopped:
        // Before the resume point is stored, which may fail.
        setPanels([this] { m_loading = false; });
        return;
    // Nothing to do here: left and backButton, which abandon the run, save the resume point
    // themselves beforehand.
    case AreaDownloadEngine::End::Abandoned:
        return;
    case AreaDownloadEngine::End::NoWiFi:
        showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_WIFI);
        // The busy indicator goes even when the resume point cannot be stored.
        clearSelection();
        saveResume();
        return;
    case AreaDownloadEngine::End::NoList:
        showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_MAP_SELECT);
        clearSelection();
        return;
    case AreaDownloadEngine::End::Finished:
        break;
    }
    setPanels([this] {
        m_loading = false;
        m_panelDownload = false;
    });
    // Tiles missing are fetched by a resume.
    saveResume();
    // A run can reach the end of its list with tiles missing, so finished alone is not reported as
    // success.
    if (!m_run.allStored()) {
        showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_FAILED);
        return;
    }
    showAlert(LocaleManager::PRELOADMAPVIEW_LOADED, LocaleManager::PRELOADMAPVIEW_END);
    SettingObj &s = settings();
    // Counts down complete downloads between two posts. After a post sets it to 5, the next five
    // downloads bring it to 0 and the sixth may post again.
    if (s.nDownloadMap() != 0) {
        s.setNDownloadMap(s.nDownloadMap() - 1);
        s.saveSetting();
        return;
    }
    // Without a session the counter stays at 0, so the next complete download with a session
    // posts.
    if (!FacebookUtils::hasSession())
        return;
    const QVariantMap user = FacebookUtils::fbSession().value(QStringLiteral("user")).toMap();
    FacebookUtils::PostToUserWall(user.value(QStringLiteral("id")).toString(),
                                  user.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
                                      + text(LocaleManager::PRELOADMAPVIEW_FBMSG),
                                  QStringLiteral("Seavane Corvale"), QString(), QString(),
                                  BuildConfig::value(QStringLiteral("WEB_SITE")));
    s.setNDownloadMap(5);
    s.saveSetting();
}

// Stores the position together with the rectangle of the job that was run, not of the latest
// analysis. The two belong together: a resume rebuilds the list from the rectangle and uses the
// count as its starting place in it, so a count of 1200 is of use only with its own area.
void PreLoadMapView::saveResume()
{
    const qsizetype position = m_run.resumePosition();
    // Nothing of this area is stored: a download saved before stays resumable,
    // unless this run emptied the store that point was resuming into.
    if (!m_runJob || (position <= 0 && !m_run.emptiedStore()))
        return;
    MapDownloadResumeOBJ &resume = services().store<MapDownloadResumeOBJ>();
    // Nor does a finished one take the place of another area's download still to resume.
    if (m_run.allStored() && !m_run.emptiedStore()) {
        resume.load();
        // Exact comparison works here because a resumed job is built from the stored numbers
        // themselves.
        const bool sameArea = resume.xmin == m_runJob->xmin && resume.xmax == m_runJob->xmax
            && resume.ymin == m_runJob->ymin && resume.ymax == m_runJob->ymax;
        if (resume.count > 0 && !sameArea)
            return;
    }
    // After the store was emptied this may write 0, which replaces the outdated point and makes
    // rsb_clickHandler report that there is nothing to resume.
    resume.count = double(position);
    resume.xmin = m_runJob->xmin;
    resume.xmax = m_runJob->xmax;
    resume.ymin = m_runJob->ymin;
    resume.ymax = m_runJob->ymax;
    resume.save();
}

void PreLoadMapView::rsb_clickHandler()
{
    guard("rsb_clickHandler", [this] {
        if (settings().downloadphoneconnection() == 1)
            m_alert3.show(text(LocaleManager::MAPVIEW_WARNING), text(LocaleManager::MAPVIEW_3G));
        MapDownloadResumeOBJ &resume = services().store<MapDownloadResumeOBJ>();
        resume.load();
        // The negated form also refuses a count that is NaN, which "count <= 0" would let through.
        // A huge count such as 5e20 passes, but is cut to 1e12 below, since converting a double
        // beyond the integer's range is undefined.
        if (!(resume.count > 0)) {
            showAlert(LocaleManager::MAPVIEW_WARNING, LocaleManager::PRELOADMAPVIEW_RESUME);
            return;
        }
        setPanels([this] { m_loading = true; });
        // A damaged document's count is no position: past any list, the run ends at once.
        m_startAt = qsizetype(std::min(resume.count, MaxResumePosition));
        // Makes startDownload continue on the stored tiles, whichever drawing button was used
        // last.
        m_continuation = true;
        startAnalysis(resume.xmin, resume.xmax, resume.ymin, resume.ymax);
        showAlert(LocaleManager::PRELOADMAPVIEW_ANALYIS, LocaleManager::PRELOADMAPVIEW_WAIT);
    });
}

// ---- leaving

void PreLoadMapView::backButton()
{
    guard("backButton", [this] {
        // A resume point that cannot be stored keeps the screen, and its run, open.
        saveResume();
        m_run.abandon();
        setPanels([this] { m_panelDownload = false; });
        clearSelection();
        push(QStringLiteral("MenuView"));
    });
}

void PreLoadMapView::closeAlert3()
{
    guard("closeAlert3", [this] { m_alert3.setVisible(false); });
}

// ---- free space

void PreLoadMapView::setFreeSpaceProbe(FreeSpaceProbe probe)
{
    // An empty probe restores the real measurement, so a replaced one can be undone.
    freeSpaceProbe() = probe ? std::move(probe) : FreeSpaceProbe(storageFreeBytes);
}

// Measures the volume that holds the offline database, by its folder, so the file need not exist
// yet. A probe that throws counts as unknown space and does not stop the analysis.
std::optional<double> PreLoadMapView::freeSpace()
{
    try {
        return freeSpaceProbe()(QFileInfo(OfflineDatabasePath::current()).absolutePath());
    } catch (const std::exception &e) {
        qWarning("The free space could not be read: %s", e.what());
        return std::nullopt;
    }
}
