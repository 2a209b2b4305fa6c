#include "livestock/windows/stock_view_window.h"

#include "shared/widgets/help_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {
// The column captions stand over the list's text, which starts inside its frame.
constexpr int lines_indent = 4;
}

StockViewWindow::StockViewWindow(const QString& form_name, QWidget* parent) : QDialog(parent) {
    setObjectName(form_name);
    set_help_topic(this, QStringLiteral("zv_pohyby"));
    auto* layout = new QVBoxLayout(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    columns_ = new QLabel(this);
    columns_->setObjectName(QStringLiteral("lbSloupce"));
    columns_->setFont(fixed);
    columns_->setTextFormat(Qt::PlainText);
    columns_->setIndent(lines_indent);
    layout->addWidget(columns_);
    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("ListBox1"));
    lines_->setFont(fixed);
    layout->addWidget(lines_, 1);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
}

int StockViewWindow::openView(const QString& title, const QString& columns, const QStringList& lines) {
    setWindowTitle(title);
    columns_->setText(columns);
    lines_->clear();
    lines_->addItems(lines);
    lines_->setCurrentRow(0);
    lines_->setFocus();
    return exec();
}

} // namespace morvel::livestock
