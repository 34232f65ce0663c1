#include "utility/SettingObj.h"

#include <optional>

#include "utility/ConstVar.h"
#include "utility/NumberText.h"
#include "utility/Observable.h"

namespace {
// The element's text, or no value when the element is absent.
using Text = std::optional<QString>;

Text elementText(const pugi::xml_node &root, const char *name)
{
    const pugi::xml_node element = root.child(name);
    if (!element)
        return std::nullopt;
    return QString::fromUtf8(element.text().get());
}

bool trueOnlyForTrue(const Text &t)
{
    return t && *t == QLatin1String("true");
}

bool falseOnlyForFalse(const Text &t)
{
    return !t || *t != QLatin1String("false");
}

QString textOrEmpty(const Text &t)
{
    return t.value_or(QString());
}

double numberOf(const Text &t)
{
    return NumberText::fromText(textOrEmpty(t));
}

int wholeNumberOf(const Text &t)
{
    return NumberText::textToInt(textOrEmpty(t));
}

// The value for the empty text, else the number of the text (absent: 0).
double numberOrForEmpty(const Text &t, double forEmpty)
{
    return t && t->isEmpty() ? forEmpty : numberOf(t);
}

int wholeNumberOrForEmpty(const Text &t, int forEmpty)
{
    return t && t->isEmpty() ? forEmpty : wholeNumberOf(t);
}

void addElement(pugi::xml_node &root, const char *name, const QString &text)
{
    XMLSaveAbstract::appendText(root, name, text);
}

void addElement(pugi::xml_node &root, const char *name, bool value)
{
    addElement(root, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void addElement(pugi::xml_node &root, const char *name, double value)
{
    addElement(root, name, NumberText::toText(value));
}

void addElement(pugi::xml_node &root, const char *name, int value)
{
    addElement(root, name, double(value));
}
}

SettingObj::SettingObj() = default;

QString SettingObj::getSettingUnit() const
{
    if (KM)
        return ConstVar::KM;
    if (Nmi)
        return ConstVar::NMI;
    if (Mi)
        return ConstVar::MI;
    return ConstVar::KM;
}

void SettingObj::takeDefaults()
{
    KM = true;
    Nmi = false;
    Mi = false;
    Voice = false;
    login = false;
    offMapID = 1;
    Lingua = QStringLiteral("EN");
    setLastSync(QStringLiteral("1335224520"));
    vote = false;
    setTrackItemN(6);
    m_isActiveNetwork = true;
    setIsOceanMap(true);
    setTypeMap(5);
    autoMapFollow = false;
    offLineMap = false;
    setMbCache(32);
    mapRotate = false;
    offlineCopyRight = 0;
    coordinatePrefrence = 0;
    nDownloadMap = 0;
    screenAlive = 0;
    downloadphoneconnection = 0;
    setTrackActive(1);
    elevationGrafico = 0;
    routePanel = 0;
    seaMarker = 0;
    setOfflineMapLoaded(-1);
    scaleZoomBtn = 1;
    setScaleView(1);
    noaaDirect = 0;
    pathOfflineMap.clear();
    zoomDownload = 16;
}

void SettingObj::loadSetting()
{
    const pugi::xml_document &doc = loadStored(documentName, {});
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        takeDefaults();
        return;
    }
    auto t = [&root](const char *name) { return elementText(root, name); };

    KM = trueOnlyForTrue(t("KM"));
    Nmi = trueOnlyForTrue(t("Nmi"));
    Mi = trueOnlyForTrue(t("Mi"));
    Voice = trueOnlyForTrue(t("Voice"));
    login = trueOnlyForTrue(t("login"));
    offMapID = wholeNumberOrForEmpty(t("offMapID"), 1);
    Lingua = textOrEmpty(t("Lingua"));
    setLastSync(textOrEmpty(t("lastSync")));
    vote = trueOnlyForTrue(t("vote"));
    const Text trackItems = t("trackItemN");
    setTrackItemN(trackItems ? wholeNumberOf(trackItems) : 150);
    m_isActiveNetwork = trueOnlyForTrue(t("isActiveNetwork"));
    setIsOceanMap(trueOnlyForTrue(t("isOceanMap")));
    setTypeMap(numberOrForEmpty(t("typeMap"), 5));
    autoMapFollow = trueOnlyForTrue(t("autoMapFollow"));
    offLineMap = falseOnlyForFalse(t("offLineMap"));
    facebookLogin = trueOnlyForTrue(t("facebookLogin"));
    const Text cache = t("mbCache");
    setMbCache(!cache || cache->trimmed().isEmpty() ? 32 : numberOf(cache));
    mapRotate = falseOnlyForFalse(t("mapRotate"));
    offlineCopyRight = wholeNumberOrForEmpty(t("offlineCopyRight"), 1);
    coordinatePrefrence = wholeNumberOf(t("coordinatePrefrence"));
    nDownloadMap = wholeNumberOf(t("nDownloadMap"));
    screenAlive = wholeNumberOf(t("screenAlive"));
    downloadphoneconnection = wholeNumberOf(t("downloadphoneconnection"));
    setTrackActive(wholeNumberOf(t("trackActive")));
    elevationGrafico = wholeNumberOf(t("elevationGrafico"));
    routePanel = wholeNumberOf(t("routePanel"));
    seaMarker = wholeNumberOf(t("seaMarker"));
    setOfflineMapLoaded(numberOrForEmpty(t("OfflineMapLoaded"), -1));
    scaleZoomBtn = numberOrForEmpty(t("scaleZoomBtn"), 1);
    const Text scale = t("scaleView");
    setScaleView(scale ? numberOrForEmpty(scale, 1) : 1);
    noaaDirect = numberOf(t("noaaDirect"));
    pathOfflineMap = textOrEmpty(t("pathOfflineMap"));
    // The text is compared before it is read: "0" gives 16, "00" gives 0.
    const Text zoom = t("zoomDownload");
    zoomDownload = !zoom || zoom->isEmpty() || *zoom == QLatin1String("0") ? 16 : wholeNumberOf(zoom);
}

void SettingObj::saveSetting()
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    addElement(root, "KM", KM);
    addElement(root, "Nmi", Nmi);
    addElement(root, "Mi", Mi);
    addElement(root, "Lingua", Lingua);
    addElement(root, "Voice", Voice);
    addElement(root, "isActiveNetwork", m_isActiveNetwork);
    addElement(root, "login", login);
    addElement(root, "lastSync", m_lastSync);
    addElement(root, "vote", vote);
    addElement(root, "trackItemN", m_trackItemN);
    addElement(root, "trackActive", m_trackActive);
    addElement(root, "isOceanMap", m_isOceanMap);
    addElement(root, "typeMap", m_typeMap);
    addElement(root, "mbCache", m_mbCache);
    addElement(root, "autoMapFollow", autoMapFollow);
    addElement(root, "offLineMap", offLineMap);
    addElement(root, "mapRotate", mapRotate);
    addElement(root, "coordinatePrefrence", coordinatePrefrence);
    addElement(root, "facebookLogin", facebookLogin);
    addElement(root, "offMapID", offMapID);
    addElement(root, "offlineCopyRight", offlineCopyRight);
    addElement(root, "nDownloadMap", nDownloadMap);
    addElement(root, "screenAlive", screenAlive);
    addElement(root, "downloadphoneconnection", downloadphoneconnection);
    addElement(root, "elevationGrafico", elevationGrafico);
    addElement(root, "routePanel", routePanel);
    addElement(root, "seaMarker", seaMarker);
    addElement(root, "OfflineMapLoaded", m_OfflineMapLoaded);
    addElement(root, "scaleZoomBtn", scaleZoomBtn);
    addElement(root, "scaleView", m_scaleView);
    addElement(root, "noaaDirect", noaaDirect);
    addElement(root, "pathOfflineMap", pathOfflineMap);
    addElement(root, "zoomDownload", zoomDownload);
    setXml(doc);
    saveXML(documentName);
}

void SettingObj::setLastSync(const QString &v)
{
    if (assignIfChanged(m_lastSync, v))
        emit lastSyncChanged();
}

void SettingObj::setTrackItemN(int v)
{
    if (assignIfChanged(m_trackItemN, v))
        emit trackItemNChanged();
}

void SettingObj::setTrackActive(int v)
{
    if (assignIfChanged(m_trackActive, v))
        emit trackActiveChanged();
}

void SettingObj::setIsOceanMap(bool v)
{
    if (assignIfChanged(m_isOceanMap, v))
        emit isOceanMapChanged();
}

void SettingObj::setTypeMap(double v)
{
    if (assignIfChanged(m_typeMap, v))
        emit typeMapChanged();
}

void SettingObj::setMbCache(double v)
{
    if (assignIfChanged(m_mbCache, v))
        emit mbCacheChanged();
}

void SettingObj::setOfflineMapLoaded(double v)
{
    if (assignIfChanged(m_OfflineMapLoaded, v))
        emit OfflineMapLoadedChanged();
}

void SettingObj::setScaleView(double v)
{
    if (assignIfChanged(m_scaleView, v))
        emit scaleViewChanged();
}
