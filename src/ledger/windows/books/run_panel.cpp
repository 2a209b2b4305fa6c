#include "ledger/windows/books/run_panel.h"

#include "ledger/core/books/book_runs.h"
#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {
constexpr int kRepaintMs = 50;
}

RunPanel::RunPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnPrubeh"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Nahrávám údaje - čekejte prosím."), this);
    label->setObjectName(QStringLiteral("lbPrubeh"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("pbPrubeh"));
    layout->addWidget(bar_);
    auto* row = new QHBoxLayout;
    button_ = new QPushButton(QStringLiteral("Přerušit"), this);
    button_->setObjectName(QStringLiteral("btPrerusit"));
    button_->setAutoDefault(false);
    row->addStretch();
    row->addWidget(button_);  // stays centred whatever the panel's width
    row->addStretch();
    layout->addLayout(row);
    connect(button_, &QPushButton::clicked, this, [this] { interrupted_ = true; });
    hide();
}

RunProgress RunPanel::start() {
    interrupted_ = false;
    bar_->setValue(0);
    shown_.start();
    show();
    button_->setFocus();
    QCoreApplication::processEvents();
    return [this](qint64 done, qint64 total) { return report(done, total); };
}

void RunPanel::finish() {
    hide();
}

bool RunPanel::report(qint64 done, qint64 total) {
    // Messages are let through every few milliseconds, not at every 25th row of a long journal.
    if (shown_.elapsed() >= kRepaintMs) {
        bar_->setMaximum(int(std::min<long long>(total, 1 << 30)));
        bar_->setValue(int(std::min<long long>(done, 1 << 30)));
        QCoreApplication::processEvents();
        shown_.restart();
    }
    return !interrupted_;
}

RunScope::RunScope(RunPanel& panel, QList<QWidget*> controls) : panel_(panel), controls_(std::move(controls)) {
    for (QWidget* w : controls_) w->setEnabled(false);
    progress_ = panel_.start();
}

RunScope::~RunScope() {
    panel_.finish();
    for (QWidget* w : controls_) w->setEnabled(true);
}

void preview_book(QWidget* parent, const PreparedBook& book, const QString& parent_form) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(book.report, book.sources, parent_form);
}

} // namespace morvel::ledger
