#include "shared/core/code_lists.h"

#include "platform/path_resolver.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"

#include <QFile>
#include <QFileInfo>

namespace morvel {

namespace {

QStringList read_utf8_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Items of one line separated by ";", double quotes enclosing an item ("" inside stands for ").
QStringList delimited_items(const QString& line) {
    QStringList items;
    QString item;
    bool quoted = false;
    bool was_quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    item += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                item += c;
            }
        } else if (c == QLatin1Char('"') && item.trimmed().isEmpty() && !was_quoted) {
            item.clear();
            quoted = true;
            was_quoted = true;
        } else if (c == QLatin1Char(';')) {
            items << item;
            item.clear();
            was_quoted = false;
        } else {
            item += c;
        }
    }
    items << item;
    return items;
}

// Letters A-Z without regard to case, everything else exactly.
bool same_key(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a.at(i), y = b.at(i);
        if (x.unicode() < 128 && y.unicode() < 128) {
            x = x.toUpper();
            y = y.toUpper();
        }
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QString code_list_path(const QString& list) {
    const QString folder = module_state().templates_folder;
    const QString name = list + QStringLiteral(".cis");
    const QString found = find_entry(folder, name);
    return found.isEmpty() ? folder + QLatin1Char('/') + name : found;
}

std::vector<CodeEntry> load_code_list_file(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw ActionError(QStringLiteral("Soubor nebyl nalezen: ") + path);
    std::vector<CodeEntry> entries;
    for (const QString& line : read_utf8_lines(path)) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList items = delimited_items(line);
        if (items.size() < 2)
            continue;
        entries.push_back({items.at(0).left(100), items.at(1).left(255)});
    }
    return entries;
}

QString code_description(const QString& list, const QString& key) {
    const QString path = code_list_path(list);
    if (!QFileInfo(path).isFile())
        return {};
    for (const QString& raw : read_utf8_lines(path)) {
        const QString line = raw.trimmed();
        const qsizetype at = line.indexOf(QLatin1Char(';'));
        if (at < 0)
            continue;
        if (same_key(line.left(at), key))
            return line.mid(at + 1);
    }
    return {};
}

bool code_filter_accepts(const CodeEntry& entry, const QString& key_filter, const QString& description_filter) {
    const QString k = key_filter.trimmed().toUpper();
    const QString p = description_filter.trimmed().toUpper();
    if (k.isEmpty() && p.isEmpty())
        return true;
    if (!k.isEmpty() && entry.klic.toUpper().contains(k))
        return true;
    return !p.isEmpty() && entry.popis.toUpper().contains(p);
}

} // namespace morvel
