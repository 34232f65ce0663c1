#pragma once

#include <QString>

#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

// What an interrupted chart-area download needs to resume, kept beside the
// offline charts as "MapDownloadResumeOBJ.xml". Errors reach the caller.
class MapDownloadResumeOBJ : public Singleton<MapDownloadResumeOBJ>, public XMLSaveAbstract
{
public:
    static inline const QString documentName = QStringLiteral("MapDownloadResumeOBJ.xml");

    MapDownloadResumeOBJ();

    double count = 0; // next tile of the ordered tile list; 0: nothing to resume
    double xmin = 0; // area edges, Web Mercator metres
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;

    void save();
    // A missing document or element reads as 0.
    void load();

private:
    void createXMLSync();
};
