#include "shared/widgets/firm_header.h"

#include "shared/widgets/firm_background.h"
#include "shared/widgets/main_window_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace morvel {

FirmHeader::FirmHeader(const QString& module_title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnHlava"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fill_background(this, Qt::white);
    auto* row = new QHBoxLayout(this);
    QLabel* module = module_name_label(this, module_title);
    module->setCursor(Qt::WhatsThisCursor);
    row->addWidget(module);
    row->addStretch();
    firmLabel_ = new QLabel(this);
    firmLabel_->setObjectName(QStringLiteral("lbFirma"));
    row->addWidget(firmLabel_);
    firmList_ = new QComboBox(this);
    firmList_->setObjectName(QStringLiteral("cbFirmy"));
    firmList_->setMaxVisibleItems(40);
    firmList_->setMinimumWidth(260);
    firmList_->hide();
    // The list dropped down and closed without a choice leaves no firm (and the program runs on).
    firmList_->view()->window()->installEventFilter(this);
    row->addWidget(firmList_);
    changeButton_ = new QPushButton(QStringLiteral("Změnit"), this);
    changeButton_->setObjectName(QStringLiteral("btZmenit"));
    row->addWidget(changeButton_);
    connect(changeButton_, &QPushButton::clicked, this, [this] {
        if (onChange) onChange();
    });
    connect(firmList_, &QComboBox::activated, this, [this](int index) {
        firmList_->hidePopup();
        closeList();
        const QString firm = firmList_->itemData(index).toString();
        if (!firm.isEmpty() && onChosen) onChosen(firm);
    });
}

void FirmHeader::addButton(QWidget* button) { layout()->addWidget(button); }

void FirmHeader::setFirmText(const QString& text) { firmLabel_->setText(text); }

QString FirmHeader::firmText() const { return firmLabel_->text(); }

void FirmHeader::openFirmList(const QStringList& firms, const QString& current) {
    firmList_->clear();
    changeButton_->setEnabled(false);
    for (const QString& firm : firms) firmList_->addItem(QLocale().toUpper(firm), firm);
    firmList_->setCurrentIndex(firmList_->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    firmLabel_->hide();
    firmList_->show();
    firmList_->showPopup();
}

void FirmHeader::closeList() {
    const bool list_had_keys = firmList_->hasFocus() || !QApplication::focusWidget();
    firmList_->hide();
    firmLabel_->show();
    changeButton_->setEnabled(true);
    // The keys go back to the window, on "Změnit", not to the hidden popup.
    if (isVisible()) {
        window()->activateWindow();
        if (list_had_keys) changeButton_->setFocus();
    }
    if (onListClosed) onListClosed();
}

bool FirmHeader::leaveFirmList() {
    if (!firmList_->isVisible()) return false;
    firmList_->hidePopup();
    closeList();
    return true;
}

bool FirmHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == firmList_->view()->window() && event->type() == QEvent::Hide) {
        // A choice arrives right after the list closes; without one the list is left.
        QTimer::singleShot(0, this, [this] {
            if (firmList_->isVisible()) closeList();
        });
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

class BackgroundPicture : public QLabel {
public:
    BackgroundPicture(QWidget* body, std::function<bool()> may_choose) : QLabel(body), may_choose_(std::move(may_choose)) {
        setScaledContents(true);
        setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
        fill_background(this, QColor(0xD5, 0xE3, 0xFD));
        lower();
        body->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return QLabel::eventFilter(watched, event);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (may_choose_()) choose_firm_background(this);
    }

private:
    std::function<bool()> may_choose_;
};

class FirstShowCentring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window->screen()) {
            window->move(window->screen()->availableGeometry().center() - window->rect().center());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QLabel* add_background_picture(QWidget* body, const QString& object_name, std::function<bool()> may_choose) {
    auto* picture = new BackgroundPicture(body, std::move(may_choose));
    picture->setObjectName(object_name);
    return picture;
}

void centre_on_first_show(QWidget* window) { window->installEventFilter(new FirstShowCentring(window)); }

} // namespace morvel
