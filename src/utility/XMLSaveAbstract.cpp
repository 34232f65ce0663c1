#include "utility/XMLSaveAbstract.h"

#include <QByteArray>
#include <QtDebug>
#include <exception>
#include <optional>
#include <stdexcept>

#include "database/SQLParams.h"
#include "database/SQLParamsMapOffline.h"
#include "utility/MalformedDocument.h"

namespace {
class ByteWriter : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};
}

XMLSaveAbstract::XMLSaveAbstract()
{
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
    const QByteArray utf8 = text.toUtf8();
    pugi::xml_document parsed;
    // Without end-of-line folding a "\r" in a note survives a save and load;
    // a text of blanks alone stays the element's text.
    const pugi::xml_parse_result result =
        parsed.load_buffer(utf8.constData(), size_t(utf8.size()), (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single,
                           pugi::encoding_utf8);
    if (!result)
        throw MalformedDocument(std::string("stored document is not well-formed XML: ") +
                                result.description());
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

void XMLSaveAbstract::takeStored(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        myXML.reset();
        return;
    }
    parseDocument(*text, myXML);
}

void XMLSaveAbstract::saveXML(const QString &name)
{
    try {
        SQLParams::getInstance().addParams(documentText(myXML), name);
    } catch (const std::exception &e) {
        qWarning("Could not store the document %s: %s", qPrintable(name), e.what());
    } catch (...) {
        qWarning("Could not store the document %s", qPrintable(name));
    }
}

void XMLSaveAbstract::saveXMLOff(const QString &name)
{
    SQLParamsMapOffline::getInstance().addParams(documentText(myXML), name);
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

const pugi::xml_document &XMLSaveAbstract::loadXMLSettingAside(const QString &name)
{
    try {
        return loadXML(name);
    } catch (const MalformedDocument &e) {
        const QString aside = name + QStringLiteral(".unreadable");
        qWarning("The stored document %s is damaged (%s); it is kept as %s", qPrintable(name), e.what(),
                 qPrintable(aside));
        SQLParams &params = SQLParams::getInstance();
        params.addParams(params.loadParams(name).value_or(QString()), aside);
        myXML.reset();
        return myXML;
    }
}
