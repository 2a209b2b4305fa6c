#pragma once
#include "assets/core/prints/asset_lists_print.h"
#include "assets/core/prints/asset_print_selection.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace morvel::assets {

struct AssetSession;

// "Tiskové výstupy" (TForm7): the register's lists at the end of a month with restrictions, sort
// and subtotals, the inventory cards, the tax depreciation list, the depreciation plan and the
// template lists of placed and disposed assets.
class AssetPrintsWindow : public QDialog {
    Q_OBJECT
public:
    AssetPrintsWindow(AssetSession& session, QWidget* parent = nullptr);
    // Each showing starts at month 12 with the focus on it; the tax list only where the firm
    // follows tax values.
    void openWindow();
    void prepare();
    void clearRestrictions();

    // The fields as typed; nothing when two sort fields repeat (the user is told).
    std::optional<AssetPrintFilter> filter();
    void printList(AssetListKind kind);
    void printCards();
    void printTaxList();
    void printPlan();
    void printListing(bool placed);
    QLineEdit* edit(const QString& name) const { return edits_.value(name); }

private:
    QLineEdit* addEdit(QGridLayout* grid, const QString& name, int row, int column);
    // The register pass with "Přerušit"; nothing when it was stopped or a range holds no number.
    std::optional<QList<AssetAtMonth>> selected(const AssetPrintFilter& filter);
    void busy(bool on);
    void monthChanged();

    AssetSession& session_;
    QHash<QString, QLineEdit*> edits_;
    QRadioButton *both_, *notWrittenOff_, *writtenOff_;
    QRadioButton *byTaxGroup_, *byAccountingGroup_;
    QRadioButton *planAccounting_, *planTax_, *planDepreciation_;
    QComboBox* depreciated_;
    QGroupBox* taxPanel_;
    QProgressBar* progress_;
    QPushButton* stop_;
    QList<QPushButton*> monthPrints_, allPrints_;
    bool interrupted_ = false;
};

} // namespace morvel::assets
