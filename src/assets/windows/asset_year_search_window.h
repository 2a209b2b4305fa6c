#pragma once
#include "assets/core/register/year_search.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvel::assets {

struct AssetSession;

// The years an asset was found in (TForm32): lines may be struck out, then the asset's card over the
// years left is printed with monthly or with yearly values.
class AssetYearSearchWindow : public QDialog {
    Q_OBJECT
public:
    AssetYearSearchWindow(AssetSession& session, QWidget* parent = nullptr);

    void show_found(const QString& heading, const QList<FoundAsset>& found);

private:
    void print(bool monthly);
    void strike();
    void enable(bool on);

    AssetSession& session_;
    QList<FoundAsset> found_;  // in the list's order
    QLabel* heading_;
    QListWidget* list_;
    QCheckBox* notes_;
    QPushButton *monthly_, *yearly_, *strike_;
};

} // namespace morvel::assets
