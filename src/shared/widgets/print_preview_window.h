#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "shared/core/print_settings.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;

namespace morvel {

class PagePreviewWidget;

// The shared print preview "Uživatelský náhled" (objectName TFUsrPrev): pages of a report as they
// are laid out, paging, zoom, printer, copies, page range and the paper settings kept per report
// in Tisky.ini and RepIni/ of the program folder.
class PrintPreviewWindow : public QWidget {
public:
    // program_folder: where Tisky.ini and RepIni/ live (the running program's folder).
    explicit PrintPreviewWindow(const QString& program_folder, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Shows a report (report key = parent form name + report name) and starts laying it out.
    void show_report(const report::Report& report, report::DataSources sources, const QString& parent_form);
    // show_report, then waits until the window is closed.
    void preview(const report::Report& report, report::DataSources sources, const QString& parent_form);

    report::ReportDocument* document() const { return doc_.get(); }
    bool rendering_finished() const { return finished_; }
    int current_page() const { return page_; }  // 1-based
    QString report_key() const { return key_; }
    const report::Report& laid_out_report() const { return report_; }

    // Invoicing: archive of the issued invoice, the overwrite question and the flag read afterwards.
    QString archive_file_name;
    QString overwrite_question;
    bool archive_flag = false;
    // The invoice's "Storno" button and label: "Storno" clears archive_flag and closes the window.
    void show_storno(bool shown);
    // The file the prepared pages of an invoice are archived in (PDF).
    QString archive_target() const;

    // Questions and messages; replaceable for tests. Defaults: QMessageBox, Yes/No with No default.
    std::function<bool(const QString&)> ask_yes_no;
    std::function<void(const QString&)> show_information;
    // The file "Uložit do souboru" writes, asked with a proposed path; empty when the user cancels.
    // Default: the save dialog with the report engine's file kinds. Replaceable for tests.
    std::function<QString(const QString& proposed)> choose_output_file;
    // The printers offered; the system's by default. Replaceable for tests.
    std::function<QStringList()> available_printers;
    // Payroll's window pages with the mouse wheel.
    bool wheel_paging = false;

    void set_page(int page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    QWidget* build_settings_panel();
    void load_settings();
    void reset_preview_controls();
    void start_rendering();
    void render_step();
    void on_tick();
    void on_print();
    void on_save_file();
    QString proposed_file() const;
    report::PageRange chosen_pages() const;
    void on_save();
    void on_escape();
    void enable_setting_controls(bool enabled);
    void apply_paper_format_controls();
    void disable_print_button();
    void update_page_label();
    PrintSettings settings_from_controls() const;
    void fill_printers();

    QString folder_;
    QDateTime created_;
    std::set<QString> recorded_;  // reports whose designed geometry was noted in this run
    report::Report designed_;
    report::Report report_;
    report::DataSources sources_;
    QString key_;
    std::unique_ptr<report::ReportDocument> doc_;
    bool finished_ = false;
    int page_ = 1;
    int seen_pages_ = 0;

    PagePreviewWidget* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolButton *btExit_, *btPrint_, *btSaveFile_, *btZoom_, *btFirst_, *btPrevious_, *btNext_, *btLast_, *btSetting_, *btStorno_;
    QLabel *lbStorno_, *lbPagesFromTo_, *scSetting_;
    QCheckBox *edOnePage_, *edStretch_, *edTemplate_;
    QSpinBox *edCopies_, *edFrom_, *edTo_, *edWidth_, *edLength_, *edLeft_, *edRight_, *edTop_, *edBottom_;
    QComboBox *edPrinter_, *edFormat_;
    QRadioButton *edPortrait_, *edLandscape_;
    QPushButton* btSave_;
    QWidget* pnSetting_;
    QProgressBar* progress_;
    QTimer* tm_;
    QTimer* render_timer_;
    // The window the preview was opened from and the control that held its keys: they get the
    // keyboard back when the preview closes, whatever window the desktop activates then.
    QPointer<QWidget> owner_;
    QPointer<QWidget> owner_focus_;
};

} // namespace morvel
