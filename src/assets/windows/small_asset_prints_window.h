#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/prints/small_asset_prints.h"

#include <QDialog>
#include <QHash>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::assets {

// "Tiskové výstupy DDM" (TForm16): the small assets as an item list or summed by up to three levels.
class SmallAssetPrintsWindow : public QDialog {
    Q_OBJECT
public:
    SmallAssetPrintsWindow(AssetSession& session, QWidget* parent = nullptr);
    // Each showing starts with the filters, the period and the title cleared.
    void openWindow();
    void clearFilters();

    // The filter as typed; nothing when it cannot print (the reason is told).
    std::optional<SmallAssetPrintFilter> filter();
    void print(SmallAssetPrintKind kind);
    QLineEdit* edit(const QString& name) const { return edits_.value(name); }

private:
    QLineEdit* addEdit(QGridLayout* grid, const QString& name, const QString& label, int row, int column, int input,
                       int max_length);

    AssetSession& session_;
    QHash<QString, QLineEdit*> edits_;
    QRadioButton *nonZero_, *all_;
};

} // namespace morvel::assets
