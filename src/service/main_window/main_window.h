#pragma once
#include "shared/widgets/task_windows.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QLabel;
class QTabWidget;

namespace morvel::service {

// The service program's main window (TForm1): a tabbed menu of the data-administration tools;
// each tab works on its module's current firm.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the folders and the initial firm from module_state().
    explicit MainWindow(QWidget* parent = nullptr);

    QTabWidget* pages() const { return PageControl1_; }
    QLabel* firm_label() const { return lbFirma_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Tool;
    void build_tab(int index, const QList<Tool>& tools);
    void run_tool(const Tool& tool);
    void PageControl1Change(int index);
    void open_postal_batch_window();
    void add_postal_number_field();

    QTabWidget* PageControl1_;
    QLabel* lbFirma_;
    QComboBox* ComboBox1_ = nullptr;
    QLineEdit* scPostaCisloSouboru_ = nullptr;
    TaskWindows windows_{this};
};

} // namespace morvel::service
