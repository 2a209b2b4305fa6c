#include "shared/widgets/amount_display.h"

#include "platform/grouped_number.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace morvel {

namespace {

constexpr char decimals_property[] = "amountDecimals";

// The line edit's own frame options, so the panel is drawn exactly as the edit draws it.
struct FrameOptions : QLineEdit {
    static void fill(const QLineEdit* edit, QStyleOptionFrame* option) {
        (edit->*&FrameOptions::initStyleOption)(option);
    }
};

// Draws the unfocused field as QLineEdit::paintEvent does, with the amount form as its text.
class AmountPainter : public QObject {
public:
    explicit AmountPainter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::Paint || edit_->hasFocus())
            return false;
        const QString shown = field_shown_text(edit_);
        if (shown == edit_->text())
            return false;
        paint(shown);
        return true;
    }

private:
    void paint(const QString& shown) {
        // The margins QLineEdit keeps around its text line.
        constexpr int horizontal_margin = 2;
        constexpr int vertical_margin = 1;
        QPainter p(edit_);
        QStyleOptionFrame panel;
        FrameOptions::fill(edit_, &panel);
        edit_->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, edit_);
        const QRect r = edit_->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit_)
                            .marginsRemoved(edit_->textMargins());
        p.setClipRect(r);

        const QFontMetrics fm = edit_->fontMetrics();
        const int line_height = std::max(fm.boundingRect(shown).height(), fm.height());
        const Qt::Alignment align = QStyle::visualAlignment(edit_->layoutDirection(), edit_->alignment());
        int top = r.y() + (r.height() - line_height + 1) / 2;
        if (align & Qt::AlignBottom)
            top = r.y() + r.height() - line_height - vertical_margin;
        else if (align & Qt::AlignTop)
            top = r.y() + vertical_margin;
        const QRect line_rect(r.x() + horizontal_margin, top, r.width() - 2 * horizontal_margin, line_height);

        QTextLayout layout(shown, edit_->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const int used = qRound(line.naturalTextWidth()) + 1;
        int scroll = 0;  // a figure wider than the field shows its beginning
        if (used <= line_rect.width()) {
            if (align & Qt::AlignRight)
                scroll = used - line_rect.width() + 1;
            else if (align & Qt::AlignHCenter)
                scroll = (used - line_rect.width()) / 2;
        }
        const QPointF top_left = line_rect.topLeft() - QPoint(scroll, qRound(line.ascent()) - fm.ascent());
        p.setPen(edit_->palette().text().color());
        layout.draw(&p, top_left);
    }

    QLineEdit* edit_;
};

} // namespace

QString amount_display_text(const QString& text, int decimals) {
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d*)(?:,(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return text;
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    QString fraction = m.captured(3);
    if (fraction.size() < decimals)
        fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
    return grouped_number(m.captured(1) + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction));
}

QString field_shown_text(const QLineEdit* edit) {
    const QVariant decimals = edit->property(decimals_property);
    if (!decimals.isValid() || edit->hasFocus() || edit->echoMode() != QLineEdit::Normal)
        return edit->text();
    return amount_display_text(edit->text(), decimals.toInt());
}

void show_as_amount(QLineEdit* edit, int decimals) {
    if (!edit->property(decimals_property).isValid())
        edit->installEventFilter(new AmountPainter(edit));
    edit->setProperty(decimals_property, std::max(decimals, 0));
    edit->update();
}

} // namespace morvel
