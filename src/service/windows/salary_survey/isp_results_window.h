#pragma once
#include "service/core/salary_survey/isp_employer.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace morvel::service {

// TForm60 "Výsledné údaje o zaměstnancích": ISP.db in an editable grid (each change written at
// once, a row deleted after a question) and the XML batch with its listing.
class IspResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit IspResultsWindow(QWidget* parent = nullptr);

    // The folder, year, item sources and employer items the batch is made from; reads ISP.db.
    void open(const QString& payroll_folder, int year, const QStringList& sources, const IspEmployer& employer);
    void sort_by_name(bool by_name);
    QTableWidget* grid() const { return DBGrid1_; }
    // "Vytvořit dávku XML".
    void create_batch();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void show_current();
    void describe_column();
    void write_cell(int row, int column);
    void delete_row();

    QString folder_;
    int year_ = 0;
    QStringList sources_;
    IspEmployer employer_;
    QStringList fields_;
    bool by_name_ = false;
    QTableWidget* DBGrid1_;
    QLabel* Label4_;
    QLabel* Label5_;
    QRadioButton* RadioButton1_;
    QRadioButton* RadioButton2_;
    QLineEdit* Edit1_;
    QPushButton* Button2_;
};

// ktery_radek: what a field of ISP.db holds, as the results window describes it.
QString isp_field_description(const QString& field);

} // namespace morvel::service
