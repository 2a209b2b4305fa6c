#pragma once
#include "payroll/printed_text.h"

#include <gtest/gtest.h>

namespace morvel::test {

// The printed PDF read back page by page, each page's whitespace simplified.
inline QStringList printed_pages(const TempFolder& temp, const report::Report& report,
                                 const report::DataSources& sources) {
    QStringList pages = printed_text(temp, report, sources).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) page = page.simplified();
    return pages;
}

// What each page must hold at its top and bottom: the continuation title of an invoice's further
// page, and the page foot where the invoice goes on to the next page; empty where neither belongs.
struct InvoicePageEnds {
    QString continuation;
    QString foot;
};

inline void expect_invoice_page_ends(const QStringList& pages, const QList<InvoicePageEnds>& expected) {
    ASSERT_EQ(pages.size(), expected.size());
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1) + ": " + page.left(400).toStdString());
        if (expected[i].continuation.isEmpty())
            EXPECT_FALSE(page.contains(QStringLiteral("POKRAČOVÁNÍ")));
        else
            EXPECT_TRUE(page.startsWith(expected[i].continuation)) << expected[i].continuation.toStdString();
        if (expected[i].foot.isEmpty())
            EXPECT_FALSE(page.contains(QStringLiteral("Konec stránky")));
        else
            EXPECT_TRUE(page.endsWith(expected[i].foot)) << expected[i].foot.toStdString();
    }
}

} // namespace morvel::test
