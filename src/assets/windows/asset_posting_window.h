#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/posting/asset_posting_rules.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace morvel::assets {

// Posting the register into the ledger (TForm4): the posting rules above, the month's run below;
// a run posts the month's differences against earlier runs and previews the posting document.
class AssetPostingWindow : public QDialog {
    Q_OBJECT
public:
    AssetPostingWindow(AssetSession& session, QWidget* parent = nullptr);

    // As the main window opens it: the drive and machine flag from the control record, which get
    // them back when the window closes.
    void openWindow();

    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QTableView* rulesGrid() const { return grid_; }
    QStringList missingCodes() const;

    void addRule();
    void changeRule();
    void deleteRule();
    void printRules();
    void post();

private:
    QPushButton* addButton(const QString& name, const QString& caption, void (AssetPostingWindow::*run)());
    void reloadRules(qint64 row);
    qint64 currentRule() const;
    void checkEntry();

    AssetSession& session_;
    QTableView* grid_;
    QStandardItemModel* model_;
    QList<AssetPostingRule> rules_;
    QLineEdit *month_, *document_, *drive_;
    QCheckBox* machines_;
    QListWidget* codes_;
    QHash<QString, QPushButton*> buttons_;
};

} // namespace morvel::assets
