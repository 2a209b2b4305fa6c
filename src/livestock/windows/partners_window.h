#pragma once
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/windows/livestock_list_window.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm64: the number and name of one customer or supplier, "Nový záznam" or "Oprava záznamu".
class PartnerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PartnerDialog(QWidget* parent = nullptr);
    bool edit(Partner& row, bool adding);
    QLabel* errorLine() const { return error_; }

public:
    void reject() override;

private:
    void save();
    QLineEdit* number_;
    QLineEdit* name_;
    QLabel* error_;
    UnsavedGuard guard_{this};
};

// TForm44 "Dodavatelé a odběratelé": customers and suppliers of animals in number order, with a
// name filter. Movement entry opens it to pick one ("Vybrat"); from the main menu it only keeps them.
class PartnersWindow : public LivestockListWindow {
    Q_OBJECT
public:
    PartnersWindow(LivestockSession& session, QWidget* parent = nullptr);
    int openList(bool picking);
    void add() override;
    void edit() override;
    void remove() override;
    // The number of the current row, once "Vybrat" closed the window.
    double chosenNumber() const;
    QLineEdit* filterField() const { return filter_; }

protected:
    QList<store::TableModel::Column> columns() const override;
    QString print_template() const override { return QStringLiteral("zv_odberatele_dodavatele.fr3"); }
    QString print_dataset() const override { return QStringLiteral("OdberateleDodavatele"); }
    QStringList print_fields() const override { return {"Cislo", "Nazev"}; }
    void reload_lists() override {}
    void before_open() override;

private:
    void list(const QString& filter);
    PartnerDialog* dialog();
    QLineEdit* filter_;
    QPushButton* all_;
    bool picking_ = false;
};

} // namespace morvel::livestock
