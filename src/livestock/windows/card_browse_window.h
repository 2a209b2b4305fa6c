#pragma once
#include "livestock/core/livestock_session.h"
#include "platform/store/record.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace morvel::livestock {

class CardAccountingWindow;
class CardTaxWindow;
struct CardHeading;

// TForm19 "Prohlížení inventárních karet": the selected animals, and the card of the current one on
// five pages: basic data, asset values month by month, crown values month by month, tax data and
// the card's lines. "Opravit" of the first page (also Enter or a double click there) corrects the
// accounting data, "opravit" of the tax page the tax data.
class CardBrowseWindow : public QDialog {
    Q_OBJECT
public:
    CardBrowseWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Shows the animals by category and inventory number, the last one current.
    int openBrowse(QList<store::Record> rows, const QString& description);

    QTableWidget* grid() const { return grid_; }
    QTabWidget* pages() const { return pages_; }
    void setOrder(int entry);
    // The lines of the list on the page `name` ("DAZ", "neDAZ", "karta").
    QStringList pageLines(const QString& name) const;
    QString valueText(const QString& name) const;
    void correctCurrent();
    void correctAccountingData();
    void correctTaxData();
    CardAccountingWindow* accountingWindow() const { return accounting_window_; }
    CardTaxWindow* taxWindow() const { return tax_window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_grid();
    void show_card();
    QLabel* value_label(QWidget* page, const QString& name);
    store::Record* current_row();
    CardHeading heading() const;
    void refresh_current();

    LivestockSession& session_;
    QList<store::Record> rows_;
    QList<int> order_;
    QTableWidget* grid_;
    QComboBox* order_box_;
    QLabel* description_;
    QTabWidget* pages_;
    QHash<QString, QLabel*> values_;
    QHash<QString, QListWidget*> lists_;
    QWidget *groups_box_, *daz_panel_, *nedaz_panel_, *tax_panel_;
    QLabel *daz_missing_, *nedaz_missing_, *tax_missing_;
    QGroupBox* increments_;
    QRadioButton *summed_, *separately_;
    QGroupBox* warning_;
    CardAccountingWindow* accounting_window_ = nullptr;
    CardTaxWindow* tax_window_ = nullptr;
};

} // namespace morvel::livestock
