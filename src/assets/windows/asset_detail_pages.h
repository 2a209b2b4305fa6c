#pragma once
#include <QTabWidget>

class QGridLayout;
class QLabel;
class QTableWidget;
class QPlainTextEdit;

namespace morvel::assets {

class AssetCardEntries;

// The register's three read-only pages about its current asset: the basic values at the year's
// start and end, the months in detail, and the card's note lines.
class AssetDetailPages : public QTabWidget {
    Q_OBJECT
public:
    explicit AssetDetailPages(QWidget* parent = nullptr);

    void showAsset(const AssetCardEntries& card, int accounting_year);
    void clearAsset();
    QString value(const QString& name) const;

private:
    QLabel* addValue(QGridLayout* grid, const QString& name, const QString& caption, int row, int column);

    QWidget* basic_;
    QTableWidget* months_;
    QPlainTextEdit* notes_;
    QLabel* startHeading_;
    QLabel* endHeading_;
    QLabel* yearSum_;
    QLabel* taxPriceCaption_;
    QLabel* taxAccumulatedCaption_;
};

} // namespace morvel::assets
