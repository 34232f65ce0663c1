#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <pugixml.hpp>

class ParamsStore;

// Base of the document stores: the current document myXML, kept as a row of
// the PARAMS table of the main or the offline database file.
class XMLSaveAbstract
{
public:
    // What a store takes for its own document: the element root, under which
    // every element is named `child`, or, without a child name, no element
    // holds elements of its own (the flat documents of settings and resume).
    struct Shape {
        const char *child = nullptr;
        bool fits(const pugi::xml_document &doc) const;
    };

    XMLSaveAbstract();
    virtual ~XMLSaveAbstract() = default;

    // The store's current document, at first an empty element root.
    pugi::xml_document myXML;

    void setXml(const pugi::xml_document &xml);

    // Text as stored: no declaration, one element per line, indented.
    static QString documentText(const pugi::xml_node &node);
    // Parses as the stores read their documents (carriage returns in texts
    // kept); a text of XML blanks only is the empty document. Throws
    // MalformedDocument when the text is not well-formed XML.
    static void parseDocument(const QString &text, pugi::xml_document &into);
    // The upload form of a document text: an XML declaration line in front.
    static QString withDeclaration(const QString &text);

    // Text of the named child element; "" when there is none.
    static QString childText(const pugi::xml_node &node, const char *name);
    static void appendText(pugi::xml_node &node, const char *name, const QString &text);

    // The row under which the stored text of a document that the store
    // could not take is kept: the name with ".unreadable", then "-2", "-3"...
    static QString asideName(const QString &name, int attempt);

protected:
    // Main file. A failed save is logged and told to the user once per run,
    // never thrown; the records in memory stay for the next save.
    void saveXML(const QString &name);
    // Offline file; errors reach the caller.
    void saveXMLOff(const QString &name);
    // A missing row gives an empty document. On an error myXML is unchanged.
    const pugi::xml_document &loadXML(const QString &name);
    const pugi::xml_document &loadXMLOff(const QString &name);
    // As loadXML, but a stored text that is not the store's document (not
    // XML, or XML of another shape) is kept in a row of its own and read as
    // the empty document, and the user is told. When the row cannot be read
    // at all the error goes on, and the next save keeps the stored text
    // aside before it writes, so no stored text is replaced unseen.
    const pugi::xml_document &loadStored(const QString &name, Shape shape);
    const pugi::xml_document &loadStoredOff(const QString &name, Shape shape);

private:
    // `file` opens the document table, which may fail as well.
    const pugi::xml_document &loadStoredFrom(ParamsStore &(*file)(), const QString &name, Shape shape);
    // Copies the row's stored text to a free aside row; false when that
    // cannot be written.
    static bool keepAside(ParamsStore &store, const QString &name);
    // Keeps a pending text aside first; false when it is still pending.
    bool settlePending(ParamsStore &store, const QString &name);
    void takeStored(const std::optional<QString> &text);

    // Documents whose stored text must be kept aside before the next save.
    QSet<QString> m_asidePending;
};
