#include "platform/xlsx_template.h"

#include "platform/file_error.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <memory>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

namespace morvel {

namespace {

constexpr const char* relationships_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;
struct DocFreer {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocument = std::unique_ptr<xmlDoc, DocFreer>;

[[noreturn]] void not_a_workbook(const QString& path) {
    throw FileError(QStringLiteral("Šablona %1 není sešit Excelu, který by šlo vyplnit.").arg(QDir::toNativeSeparators(path)));
}

QByteArray read_entry(zip_t* archive, const QByteArray& name, const QString& path) {
    zip_stat_t stat;
    if (zip_stat(archive, name.constData(), 0, &stat) != 0) not_a_workbook(path);
    zip_file_t* file = zip_fopen(archive, name.constData(), 0);
    if (!file) not_a_workbook(path);
    QByteArray bytes(qsizetype(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) not_a_workbook(path);
    return bytes;
}

// Parsed without network and without expanding entities: a template is a file from outside.
XmlDocument parse(const QByteArray& bytes, const QString& path) {
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc || !xmlDocGetRootElement(doc)) not_a_workbook(path);
    return XmlDocument(doc);
}

bool is_element(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

QString attribute(xmlNode* n, const char* name, const char* ns = nullptr) {
    xmlChar* v = ns ? xmlGetNsProp(n, BAD_CAST name, BAD_CAST ns) : xmlGetProp(n, BAD_CAST name);
    const QString text = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return text;
}

xmlNode* child_element(xmlNode* parent, const char* name) {
    for (xmlNode* n = parent->children; n; n = n->next)
        if (is_element(n, name)) return n;
    return nullptr;
}

// The archive entries of the worksheets in the workbook's order.
QList<QByteArray> worksheet_entries(zip_t* archive, const QString& path) {
    const XmlDocument book = parse(read_entry(archive, "xl/workbook.xml", path), path);
    const XmlDocument rels = parse(read_entry(archive, "xl/_rels/workbook.xml.rels", path), path);
    std::map<QString, QString> targets;
    for (xmlNode* n = xmlDocGetRootElement(rels.get())->children; n; n = n->next)
        if (is_element(n, "Relationship")) targets[attribute(n, "Id")] = attribute(n, "Target");
    QList<QByteArray> entries;
    xmlNode* sheets = child_element(xmlDocGetRootElement(book.get()), "sheets");
    if (!sheets) not_a_workbook(path);
    for (xmlNode* n = sheets->children; n; n = n->next) {
        if (!is_element(n, "sheet")) continue;
        const QString target = targets[attribute(n, "id", relationships_ns)];
        if (target.isEmpty()) not_a_workbook(path);
        entries.append((target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target).toUtf8());
    }
    return entries;
}

int row_number_of(xmlNode* n) {
    return attribute(n, "r").toInt();
}

// "P17" -> 16; the column number of a cell reference.
int column_of_reference(const QString& reference) {
    int letters = 0;
    while (letters < reference.size() && reference[letters].isLetter()) ++letters;
    return xlsx_column_number(reference.left(letters));
}

// The element `name` among the children of `parent` ordered by `key`, made in its place when missing.
template <typename Key>
xmlNode* ordered_child(xmlNode* parent, const char* name, int wanted, Key key, const QString& reference) {
    xmlNode* before = nullptr;
    for (xmlNode* n = parent->children; n; n = n->next) {
        if (!is_element(n, name)) continue;
        const int k = key(n);
        if (k == wanted) return n;
        if (k > wanted) {
            before = n;
            break;
        }
    }
    xmlNode* made = xmlNewDocNode(parent->doc, parent->ns, BAD_CAST name, nullptr);
    xmlSetProp(made, BAD_CAST "r", BAD_CAST reference.toUtf8().constData());
    return before ? xmlAddPrevSibling(before, made) : xmlAddChild(parent, made);
}

void set_cell(xmlNode* sheet_data, const XlsxCell& cell) {
    const QString row_reference = QString::number(cell.row);
    xmlNode* row = ordered_child(sheet_data, "row", cell.row, row_number_of, row_reference);
    const QString reference = cell.column.toUpper() + row_reference;
    xmlNode* c = ordered_child(row, "c", xlsx_column_number(cell.column),
                               [](xmlNode* n) { return column_of_reference(attribute(n, "r")); }, reference);
    while (xmlNode* old = c->children) {
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }
    if (const auto* text = std::get_if<QString>(&cell.value)) {
        xmlSetProp(c, BAD_CAST "t", BAD_CAST "inlineStr");
        xmlNode* is = xmlNewChild(c, c->ns, BAD_CAST "is", nullptr);
        xmlNode* t = xmlNewTextChild(is, c->ns, BAD_CAST "t", BAD_CAST text->toUtf8().constData());
        if (*text != text->trimmed()) xmlNodeSetSpacePreserve(t, 1);
    } else {
        xmlUnsetProp(c, BAD_CAST "t");
        const QByteArray number = QByteArray::number(std::get<double>(cell.value), 'g', 15);
        xmlNewChild(c, c->ns, BAD_CAST "v", BAD_CAST number.constData());
    }
}

QByteArray serialised(xmlDoc* doc) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &bytes, &size, "UTF-8");
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

} // namespace

int xlsx_column_number(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const QChar c = ch.toUpper();
        if (c < u'A' || c > u'Z') return 0;
        n = n * 26 + (c.unicode() - u'A' + 1);
    }
    return n;
}

void fill_xlsx_template(const QString& template_path, const QString& target, const QList<XlsxCell>& cells) {
    int error = 0;
    ZipHandle source(zip_open(QFile::encodeName(template_path).constData(), ZIP_RDONLY, &error));
    if (!source) not_a_workbook(template_path);
    const QList<QByteArray> sheets = worksheet_entries(source.get(), template_path);

    std::map<int, QList<XlsxCell>> by_sheet;
    for (const XlsxCell& c : cells) {
        if (c.sheet < 1 || c.sheet > sheets.size() || c.row < 1 || xlsx_column_number(c.column) == 0)
            throw FileError(QStringLiteral("Šablona %1 nemá buňku %2%3 na listu %4.")
                                .arg(QDir::toNativeSeparators(template_path), c.column)
                                .arg(c.row)
                                .arg(c.sheet));
        by_sheet[c.sheet].append(c);
    }
    std::map<QByteArray, QByteArray> replaced;
    for (const auto& [sheet, list] : by_sheet) {
        const QByteArray entry = sheets[sheet - 1];
        const XmlDocument doc = parse(read_entry(source.get(), entry, template_path), template_path);
        xmlNode* data = child_element(xmlDocGetRootElement(doc.get()), "sheetData");
        if (!data) not_a_workbook(template_path);
        for (const XlsxCell& c : list) set_cell(data, c);
        replaced[entry] = serialised(doc.get());
    }
    source.reset();

    SaveFileName staged(target);
    const QString& partial = staged.path();
    const auto cannot_write = [&] {
        throw FileError(QStringLiteral("Sešit %1 nelze uložit.").arg(QDir::toNativeSeparators(target)));
    };
    if (!QFile::copy(template_path, partial)) cannot_write();
    zip_t* out = zip_open(QFile::encodeName(partial).constData(), 0, &error);
    if (!out) cannot_write();
    for (const auto& [entry, bytes] : replaced) {
        zip_source_t* src = zip_source_buffer(out, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_name_locate(out, entry.constData(), 0);
        if (!src || index < 0 || zip_file_replace(out, zip_uint64_t(index), src, 0) != 0) {
            if (src) zip_source_free(src);
            zip_discard(out);
            cannot_write();
        }
    }
    if (zip_close(out) != 0) {
        zip_discard(out);
        cannot_write();
    }
    if (!staged.commit()) cannot_write();
}

} // namespace morvel
