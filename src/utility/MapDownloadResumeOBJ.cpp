/*
 * Stores the five public numbers as child elements of one root and reads them back by the same
 * names. save() rebuilds the tree from the fields before writing, so callers must set them first;
 * load() overwrites all five.
 */
#include "utility/MapDownloadResumeOBJ.h"

#include "utility/NumberText.h"

MapDownloadResumeOBJ::MapDownloadResumeOBJ() = default;

void MapDownloadResumeOBJ::createXMLSync()
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    appendText(root, "count", NumberText::toText(count));
    appendText(root, "xmin", NumberText::toText(xmin));
    appendText(root, "xmax", NumberText::toText(xmax));
    appendText(root, "ymin", NumberText::toText(ymin));
    appendText(root, "ymax", NumberText::toText(ymax));
    setXml(doc);
}

void MapDownloadResumeOBJ::save()
{
    createXMLSync();
    saveXMLOff(documentName);
}

void MapDownloadResumeOBJ::load()
{
    const pugi::xml_node root = loadStoredOff(documentName, {}).document_element();
    // These names must match those in createXMLSync(); a renamed element would read as 0.
    count = NumberText::fromText(childText(root, "count"));
    xmin = NumberText::fromText(childText(root, "xmin"));
    xmax = NumberText::fromText(childText(root, "xmax"));
    ymin = NumberText::fromText(childText(root, "ymin"));
    ymax = NumberText::fromText(childText(root, "ymax"));
}
