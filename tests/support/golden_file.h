#pragma once
#include "support/checkout_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <gtest/gtest.h>

#include <string>

namespace morvel::test {

// A kept expected document: tests/<module>/golden/<name> in the checkout.
inline QString golden_path(const QString& module, const QString& name) {
    return source_dir() + QStringLiteral("/tests/") + module + QStringLiteral("/golden/") + name;
}

inline QByteArray golden_bytes(const QString& module, const QString& name) {
    QFile f(golden_path(module, name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace golden_detail {

// A line as the report shows it: a carriage return or a tab made visible, and of a long line (a
// filing written on one line) only the stretch around the first difference.
inline std::string shown(const QByteArray& line, qsizetype column) {
    QByteArray out = line;
    if (out.size() > 160) {
        const qsizetype from = qMax<qsizetype>(0, column - 60);
        out = (from > 0 ? QByteArray("…") : QByteArray()) + out.mid(from, 120) + (from + 120 < out.size() ? "…" : "");
    }
    out.replace("\r", "\\r").replace("\t", "\\t");
    return out.toStdString();
}

} // namespace golden_detail

// Whether the written bytes equal the kept file byte for byte; on a difference the first differing
// line of both. With MORVEL_WRITE_GOLDEN=1 the file is rewritten from the written bytes instead.
inline ::testing::AssertionResult matches_golden(const QString& module, const QString& name, const QByteArray& written) {
    const QString path = golden_path(module, name);
    if (qgetenv("MORVEL_WRITE_GOLDEN") == "1") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(written) != written.size())
            return ::testing::AssertionFailure() << "cannot rewrite " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no kept file " << path.toStdString()
                                             << " (MORVEL_WRITE_GOLDEN=1 writes it)";
    const QByteArray expected = f.readAll();
    if (expected == written) return ::testing::AssertionSuccess();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = written.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    const QByteArray w = want.value(line), g = got.value(line);
    qsizetype column = 0;
    while (column < w.size() && column < g.size() && w[column] == g[column]) ++column;
    return ::testing::AssertionFailure()
           << module.toStdString() << "/golden/" << name.toStdString() << " differs at line " << line + 1
           << ", byte " << column + 1 << " of the line\n"
           << "  expected: " << (line < want.size() ? golden_detail::shown(w, column) : std::string("(end of file)")) << "\n"
           << "  got:      " << (line < got.size() ? golden_detail::shown(g, column) : std::string("(end of file)")) << "\n"
           << "  (" << expected.size() << " bytes kept, " << written.size() << " written)";
}

} // namespace morvel::test
