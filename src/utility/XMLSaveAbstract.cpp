/*
 * Moves XML documents between myXML and named rows of two parameter stores. Loading parses a row's
 * text, checks its shape and only then replaces myXML; saving prints myXML back into the row. A
 * text that cannot be taken is first copied to a spare row. When that copy, or the reading itself,
 * fails, the name goes into m_asidePending, and a later save must settle it before it may
 * overwrite the row. Errors of the main store's saves end here as a report, while those of the
 * offline store reach the caller.
 */
#include "utility/XMLSaveAbstract.h"

#include <QByteArray>
#include <QtDebug>
#include <exception>
#include <optional>
#include <stdexcept>

#include "database/SQLParams.h"
#include "database/SQLParamsMapOffline.h"
#include "database/StorageProblems.h"
#include "utility/MalformedDocument.h"

namespace {
// pugixml may hand over its output in several pieces, so each is appended and the bytes are
// decoded only once printing is done.
class ByteWriter : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};

// XML's own blanks; other white space is text that makes no document.
bool onlyXmlBlanks(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}
}

bool XMLSaveAbstract::Shape::fits(const pugi::xml_document &doc) const
{
    const auto isElement = [](const pugi::xml_node &n) { return n.type() == pugi::node_element; };
    const pugi::xml_node root = doc.document_element();
    // A document without any element fits every shape, so an empty store is not taken for a
    // foreign one.
    if (!root)
        return true;
    // The parser accepts several top-level elements, so they are counted; comments beside the root
    // do not matter.
    int roots = 0;
    for (const pugi::xml_node &top : doc.children())
        roots += isElement(top);
    if (roots != 1 || qstrcmp(root.name(), "root") != 0)
        return false;
    for (const pugi::xml_node &element : root.children()) {
        if (!isElement(element))
            continue;
        // With the child "waypoint", a root holding a "route" element is refused. Without a child
        // name, <root><a>1</a></root> fits and <root><a><b/></a></root> does not.
        if (child ? qstrcmp(element.name(), child) != 0 : bool(element.find_child(isElement)))
            return false;
    }
    return true;
}

XMLSaveAbstract::XMLSaveAbstract()
{
    // A save before any load then writes an empty root element rather than an empty text.
    myXML.append_child("root");
}

void XMLSaveAbstract::setXml(const pugi::xml_document &xml)
{
    // reset() empties the target before copying: handing in our own
    // document would lose it.
    if (&xml == &myXML)
        return;
    myXML.reset(xml);
}

QString XMLSaveAbstract::documentText(const pugi::xml_node &node)
{
    ByteWriter writer;
    node.print(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
    return QString::fromUtf8(writer.bytes);
}

void XMLSaveAbstract::parseDocument(const QString &text, pugi::xml_document &into)
{
    if (onlyXmlBlanks(text)) {
        into.reset();
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // Parsing goes into a local document, so a malformed text throws with `into` still unchanged.
    pugi::xml_document parsed;
    // Without end-of-line folding a "\r" in a note survives a save and load;
    // a text of blanks alone stays the element's text.
    const pugi::xml_parse_result result = parsed.load_buffer(
        utf8.constData(), size_t(utf8.size()), (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!result)
        throw MalformedDocument(std::string("stored document is not well-formed XML: ") + result.description());
    into.reset(parsed);
}

QString XMLSaveAbstract::withDeclaration(const QString &text)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + text;
}

QString XMLSaveAbstract::childText(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.child(name).text().get());
}

void XMLSaveAbstract::appendText(pugi::xml_node &node, const char *name, const QString &text)
{
    node.append_child(name).text().set(text.toUtf8().constData());
}

QString XMLSaveAbstract::asideName(const QString &name, int attempt)
{
    const QString aside = name + QStringLiteral(".unreadable");
    return attempt <= 1 ? aside : aside + QLatin1Char('-') + QString::number(attempt);
}

// Checks no shape and keeps nothing aside: a malformed text throws MalformedDocument and leaves
// myXML as it was.
void XMLSaveAbstract::takeStored(const std::optional<QString> &text)
{
    if (!text) {
        myXML.reset();
        return;
    }
    parseDocument(*text, myXML);
}

// True means the row may be overwritten: its text was missing, blank, already kept or has just
// been copied. False means the copy failed and the text exists only in its own row.
bool XMLSaveAbstract::keepAside(ParamsStore &store, const QString &name)
{
    try {
        const std::optional<QString> text = store.loadParams(name);
        if (!text || onlyXmlBlanks(*text))
            return true;
        // Walks the aside names until one holds the same text or is free. A row with a different
        // text is passed over, so an earlier kept document is not overwritten.
        for (int attempt = 1;; ++attempt) {
            const QString aside = asideName(name, attempt);
            const std::optional<QString> kept = store.loadParams(aside);
            if (kept == text)
                return true; // kept in an earlier run, and told then
            if (!kept) {
                store.addParams(*text, aside);
                qWarning("The stored document %s is not the store's own; it is kept as %s", qPrintable(name),
                         qPrintable(aside));
                StorageProblems::getInstance().report(StorageProblems::Kind::DocumentKeptAside);
                return true;
            }
        }
    } catch (const std::exception &e) {
        qWarning("The stored document %s could not be kept aside: %s", qPrintable(name), e.what());
        return false;
    }
}

bool XMLSaveAbstract::settlePending(ParamsStore &store, const QString &name)
{
    if (!m_asidePending.contains(name))
        return true;
    if (!keepAside(store, name))
        return false;
    // The name is dropped only after the copy succeeded; a failed attempt is tried again at the
    // next save.
    m_asidePending.remove(name);
    return true;
}

const pugi::xml_document &XMLSaveAbstract::loadStoredFrom(ParamsStore &(*file)(), const QString &name, Shape shape)
{
    ParamsStore *store = nullptr;
    std::optional<QString> text;
    try {
        // The store is opened inside the try, which is why a function is passed in and not a
        // reference: a failure to open marks the name as pending just like a failure to read.
        store = &file();
        text = store->loadParams(name);
    } catch (...) {
        m_asidePending.insert(name);
        throw;
    }
    // Both parsing and the shape check work on this copy; myXML is replaced in one step at the
    // end.
    pugi::xml_document read;
    bool own = true;
    if (text) {
        try {
            parseDocument(*text, read);
            own = shape.fits(read);
        } catch (const MalformedDocument &) {
            own = false;
        }
    }
    if (!own) {
        // A well-formed document of the wrong shape is still in here and must be emptied, or it
        // would become the current one.
        read.reset();
        if (!keepAside(*store, name))
            m_asidePending.insert(name);
    }
    myXML.reset(read);
    return myXML;
}

const pugi::xml_document &XMLSaveAbstract::loadStored(const QString &name, Shape shape)
{
    return loadStoredFrom([]() -> ParamsStore & { return SQLParams::getInstance(); }, name, shape);
}

const pugi::xml_document &XMLSaveAbstract::loadStoredOff(const QString &name, Shape shape)
{
    return loadStoredFrom([]() -> ParamsStore & { return SQLParamsMapOffline::getInstance(); }, name, shape);
}

void XMLSaveAbstract::saveXML(const QString &name)
{
    try {
        SQLParams &params = SQLParams::getInstance();
        // Settling comes before the write, because addParams puts the new text under the name
        // whose old text is still to be kept. The exception thrown here is caught just below and
        // becomes a SaveFailed report.
        if (!settlePending(params, name))
            throw std::runtime_error("the stored text could not be kept aside first");
        params.addParams(documentText(myXML), name);
    } catch (const std::exception &e) {
        qWarning("Could not store the document %s: %s", qPrintable(name), e.what());
        StorageProblems::getInstance().report(StorageProblems::Kind::SaveFailed);
    } catch (...) {
        qWarning("Could not store the document %s", qPrintable(name));
        StorageProblems::getInstance().report(StorageProblems::Kind::SaveFailed);
    }
}

void XMLSaveAbstract::saveXMLOff(const QString &name)
{
    SQLParamsMapOffline &params = SQLParamsMapOffline::getInstance();
    // Unlike saveXML there is no handler here, so a pending text that cannot be kept stops the
    // save and the caller learns of it.
    if (!settlePending(params, name))
        throw std::runtime_error("the stored resume document could not be kept aside first");
    params.addParams(documentText(myXML), name);
}

const pugi::xml_document &XMLSaveAbstract::loadXML(const QString &name)
{
    takeStored(SQLParams::getInstance().loadParams(name));
    return myXML;
}

const pugi::xml_document &XMLSaveAbstract::loadXMLOff(const QString &name)
{
    takeStored(SQLParamsMapOffline::getInstance().loadParams(name));
    return myXML;
}
