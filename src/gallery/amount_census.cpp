#include "gallery/amount_census.h"

#include "gallery/window_census.h"
#include "platform/report/file_outputs.h"
#include "shared/core/amount_style.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/print_preview_window.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace morvel::gallery {

namespace {

// Digits split by a blank and no decimal comma: a number grouped like an amount. An amount in a
// column whose title only sounds like a code ("Fakturováno") keeps its comma and passes.
bool grouped_like_amount(const QString& text) {
    static const QRegularExpression split_digits(QStringLiteral("\\d \\d"));
    return split_digits.match(text).hasMatch() && !text.contains(QLatin1Char(','));
}

bool is_code_column(const QString& title) {
    const QString t = title.toLower();
    return t.contains(QStringLiteral("číslo")) || t.contains(QStringLiteral("faktur")) ||
           t.contains(QStringLiteral("doklad"));
}

void add_named(const QWidget* w, const QString& text, QStringList& faults) {
    for (const QString& fault : morvel::amount_style_faults(text))
        faults << control_name(w) + QStringLiteral(": ") + fault;
}

// The rows a user sees first; a long list repeats its forms further down.
constexpr int rows_looked_at = 60;

void check_cells(const QAbstractItemView* view, QStringList& faults) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const bool code = is_code_column(title);
        for (int r = 0; r < std::min(model->rowCount(), rows_looked_at); ++r) {
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            add_named(view, text, faults);
            if (code && grouped_like_amount(text))
                faults << QStringLiteral("%1: code column \"%2\" shows \"%3\" grouped like an amount")
                              .arg(control_name(view), title, text);
        }
    }
}

QString plain_text(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

} // namespace

QStringList amount_style_faults(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add_named(w, plain_text(label->text()), faults);
        // A field being typed into shows what is typed; a shown figure is read only.
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit && edit->isReadOnly())
            add_named(w, field_shown_text(edit), faults);
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
            add_named(w, plain->toPlainText(), faults);
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            add_named(w, rich->toPlainText(), faults);
        // A header shows its grid's model again.
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && !qobject_cast<const QHeaderView*>(w))
            check_cells(view, faults);
    }
    if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window); preview && preview->document())
        add_named(window, report::report_text(*preview->document()), faults);
    faults.removeDuplicates();
    return faults;
}

} // namespace morvel::gallery
