#include "service/windows/table_tools/table_export_window.h"

#include "platform/file_error.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

const QString export_caption = QStringLiteral("Export CSV");
const QString stop_caption = QStringLiteral("přerušit");

QString ask_table_file(QWidget* parent, const QString& start) {
    QFileDialog dialog(parent, QStringLiteral("Tabulka"), start.isEmpty() ? QString() : QFileInfo(start).absolutePath());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("datové soubory (*.db *.DB)"));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

} // namespace

TableExportWindow::TableExportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFExpHlav"));
    setWindowTitle(QStringLiteral("Export dat"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    Edit1_ = new QLineEdit;
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setReadOnly(true);
    Edit1_->setMinimumWidth(320);
    Button1_ = new QPushButton(QStringLiteral("..."));
    Button1_->setObjectName(QStringLiteral("Button1"));
    ComboBox1_ = new QComboBox;
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1_->addItems({QStringLiteral("tabulátor"), QStringLiteral("středník")});
    CheckBox1_ = new QCheckBox(QStringLiteral("Textové položky do uvozovek"));
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setChecked(true);
    Button2_ = new QPushButton(export_caption);
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button4_ = new QPushButton(QStringLiteral("Export XLS"));
    Button4_->setObjectName(QStringLiteral("Button4"));
    Button2_->setEnabled(false);
    Button4_->setEnabled(false);
    Label5_ = new QLabel(QStringLiteral("Exportováno záznamů:"));
    Label5_->setObjectName(QStringLiteral("Label5"));
    Label3_ = new QLabel;
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label5_->hide();
    Label3_->hide();
    connect(Button1_, &QPushButton::clicked, this, &TableExportWindow::Button1Click);
    connect(Button2_, &QPushButton::clicked, this, &TableExportWindow::Button2Click);
    connect(Button4_, &QPushButton::clicked, this, &TableExportWindow::Button4Click);

    List_ = new QListWidget;
    List_->setObjectName(QStringLiteral("List"));
    connect(List_, &QListWidget::itemChanged, this, &TableExportWindow::ListClickCheck);
    DBGrid1_ = new QTableView;
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setItemDelegate(new StripedRowDelegate(DBGrid1_));
    DBGrid1_->horizontalHeader()->setSectionsMovable(true);
    connect(DBGrid1_->horizontalHeader(), &QHeaderView::sectionMoved, this, &TableExportWindow::DBGrid1ColumnMoved);
    pb_ = new QProgressBar;
    pb_->setObjectName(QStringLiteral("pb"));
    pb_->setRange(0, 100);

    auto* top = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("Soubor"));
    fileLabel->setBuddy(Edit1_);
    top->addWidget(fileLabel);
    top->addWidget(Edit1_, 1);
    top->addWidget(Button1_);
    auto* sepLabel = new QLabel(QStringLiteral("Oddělovač polí"));
    sepLabel->setBuddy(ComboBox1_);
    top->addWidget(sepLabel);
    top->addWidget(ComboBox1_);
    top->addWidget(CheckBox1_);
    top->addWidget(Button2_);
    top->addWidget(Button4_);
    top->addWidget(Label5_);
    top->addWidget(Label3_);
    auto* split = new QSplitter;
    split->addWidget(List_);
    split->addWidget(DBGrid1_);
    split->setStretchFactor(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pb_, 1);
    bottom->addWidget(add_back_button(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(1100, 700);
    choose_file_ = [this] { return ask_table_file(this, path_); };
}

TableExportWindow::~TableExportWindow() = default;

void TableExportWindow::showEvent(QShowEvent* event) {
    style_form(this);
    pb_->hide();
    QDialog::showEvent(event);
    Button1_->setFocus();
}

void TableExportWindow::Button1Click() {
    const QString path = choose_file_();
    if (path.isEmpty()) return;
    open_table(path);
}

void TableExportWindow::open_table(const QString& path) {
    try {
        const QFileInfo info(path);
        DBGrid1_->setModel(nullptr);
        model_.reset();
        cursor_.reset();
        db_.emplace(store::Database::readOnly(info.absolutePath()));
        cursor_ = std::make_unique<store::TableCursor>(*db_, info.completeBaseName());
        model_ = std::make_unique<store::TableModel>(*cursor_);
        DBGrid1_->setModel(model_.get());
        path_ = info.absoluteFilePath();
        Edit1_->setText(path_);
        fill_field_list();
        Button2_->setEnabled(true);
        Button4_->setEnabled(true);
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
}

void TableExportWindow::fill_field_list() {
    const QSignalBlocker quiet(List_);
    List_->clear();
    if (!model_) return;
    const QHeaderView* header = DBGrid1_->horizontalHeader();
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        auto* item = new QListWidgetItem(model_->headerData(column, Qt::Horizontal).toString(), List_);
        item->setData(Qt::UserRole, column);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(DBGrid1_->isColumnHidden(column) ? Qt::Unchecked : Qt::Checked);
    }
}

void TableExportWindow::ListClickCheck() {
    bool any = false;
    for (int i = 0; i < List_->count(); ++i) {
        const QListWidgetItem* item = List_->item(i);
        const bool shown = item->checkState() == Qt::Checked;
        DBGrid1_->setColumnHidden(item->data(Qt::UserRole).toInt(), !shown);
        any = any || shown;
    }
    Button2_->setEnabled(any);
    Button4_->setEnabled(any);
}

void TableExportWindow::DBGrid1ColumnMoved() {
    fill_field_list();
}

void TableExportWindow::Button2Click() {
    if (running_) {
        stop_ = true;
        return;
    }
    if (!model_) return;
    const bool tabs = ComboBox1_->currentIndex() == 0;
    const QFileInfo table(path_);
    const QString output = table.absoluteDir().filePath(table.completeBaseName() + (tabs ? QStringLiteral(".csv")
                                                                                         : QStringLiteral(".txt")));
    DelimitedLayout layout;
    layout.separator = tabs ? u'\t' : u';';
    layout.quote_text = CheckBox1_->isChecked();
    const QHeaderView* header = DBGrid1_->horizontalHeader();
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!DBGrid1_->isColumnHidden(column)) layout.columns << column;
    }
    layout.progress = [this](int done, int rows) {
        pb_->setValue(rows > 0 ? qRound(double(done) / rows * 100) : 0);
        QApplication::processEvents();
        return !stop_;
    };
    running_ = true;
    stop_ = false;
    Button1_->setEnabled(false);
    Button2_->setText(stop_caption);
    pb_->setValue(0);
    pb_->show();
    bool whole = false;
    QString failure;
    try {
        whole = write_delimited_file(*model_, output, layout);
    } catch (const FileError&) {
        failure = QStringLiteral("Exportovaný soubor je pravděpodobně používán.");
    }
    pb_->hide();
    pb_->setValue(0);
    Button1_->setEnabled(true);
    Button2_->setText(export_caption);
    running_ = false;
    if (!failure.isEmpty())
        tell(this, failure);
    else if (!whole)
        tell(this, QStringLiteral("Export byl přerušen"));
    else
        tell(this, QStringLiteral("Data byla exportována do souboru:\n%1").arg(output));
}

void TableExportWindow::Button4Click() {
    if (!model_) return;
    Button4_->setEnabled(false);
    Label5_->show();
    Label3_->show();
    try {
        // Every column of the table goes into the workbook, hidden ones too.
        QTableView all;
        all.setModel(model_.get());
        export_grid_to_excel(&all, Label3_, open_workbook_);
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
    Label5_->hide();
    Label3_->hide();
    Button4_->setEnabled(true);
}

} // namespace morvel::service
