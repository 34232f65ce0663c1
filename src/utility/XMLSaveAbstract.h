#pragma once

#include <QString>
#include <optional>
#include <pugixml.hpp>

// Base of the document stores: the current document myXML, kept as a row of
// the PARAMS table of the main or the offline database file.
class XMLSaveAbstract
{
public:
    XMLSaveAbstract();
    virtual ~XMLSaveAbstract() = default;

    // The store's current document, at first an empty element root.
    pugi::xml_document myXML;

    void setXml(const pugi::xml_document &xml);

    // Text as stored: no declaration, one element per line, indented.
    static QString documentText(const pugi::xml_node &node);
    // Parses as the stores read their documents (carriage returns in texts
    // kept); throws MalformedDocument when the text is not well-formed XML.
    static void parseDocument(const QString &text, pugi::xml_document &into);
    // The upload form of a document text: an XML declaration line in front.
    static QString withDeclaration(const QString &text);

    // Text of the named child element; "" when there is none.
    static QString childText(const pugi::xml_node &node, const char *name);
    static void appendText(pugi::xml_node &node, const char *name, const QString &text);

protected:
    // Main file. A failed save is logged, never thrown.
    void saveXML(const QString &name);
    // Offline file; errors reach the caller.
    void saveXMLOff(const QString &name);
    // A missing row gives an empty document. On an error myXML is unchanged.
    const pugi::xml_document &loadXML(const QString &name);
    const pugi::xml_document &loadXMLOff(const QString &name);
    // As loadXML, but a stored text that is not well-formed XML is kept
    // under the name with ".unreadable" added and read as an empty
    // document, so the store goes on and no stored text is lost.
    const pugi::xml_document &loadXMLSettingAside(const QString &name);

private:
    void takeStored(const std::optional<QString> &text);
};
