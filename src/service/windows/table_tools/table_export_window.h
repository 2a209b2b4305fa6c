#pragma once
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace morvel::service {

// "Export dat" (TFExpHlav): any table chosen with a file dialog written to a delimited text
// file beside it or to a workbook, with the columns ticked, in the grid's order.
class TableExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit TableExportWindow(QWidget* parent = nullptr);
    ~TableExportWindow() override;

    // Opens the table file as the "..." choice does.
    void open_table(const QString& path);
    // Tests answer the file dialog and take the workbook instead of the desktop opening it.
    void set_file_chooser(std::function<QString()> chooser) { choose_file_ = std::move(chooser); }
    void set_workbook_opener(std::function<void(const QString&)> opener) { open_workbook_ = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void ListClickCheck();
    void DBGrid1ColumnMoved();
    void Button2Click();
    void Button4Click();
    void fill_field_list();

    QLineEdit* Edit1_;
    QPushButton* Button1_;
    QComboBox* ComboBox1_;
    QCheckBox* CheckBox1_;
    QPushButton* Button2_;
    QPushButton* Button4_;
    QLabel* Label5_;
    QLabel* Label3_;
    QListWidget* List_;
    QTableView* DBGrid1_;
    QProgressBar* pb_;
    QString path_;
    std::optional<store::Database> db_;
    std::unique_ptr<store::TableCursor> cursor_;
    std::unique_ptr<store::TableModel> model_;
    bool running_ = false;
    bool stop_ = false;
    std::function<QString()> choose_file_;
    std::function<void(const QString&)> open_workbook_;
};

} // namespace morvel::service
