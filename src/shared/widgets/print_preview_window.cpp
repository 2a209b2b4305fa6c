#include "shared/widgets/print_preview_window.h"

#include "platform/ini_file.h"
#include "platform/printing/printer_output.h"
#include "platform/private_files.h"
#include "platform/report/report_error.h"
#include "platform/report/report_file.h"
#include "shared/core/module_state.h"
#include "shared/widgets/page_preview_widget.h"
#include "shared/widgets/window_front.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHideEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace morvel {

namespace {

constexpr int rows_per_step = 2000;

template <typename T>
T* named(T* widget, const char* name, const QString& hint = {}) {
    widget->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QWidget, T>)
        if (!hint.isEmpty()) widget->setToolTip(hint);
    return widget;
}

QToolButton* tool(const char* name, const QString& text, const QString& hint) {
    auto* b = named(new QToolButton, name, hint);
    b->setText(text);
    return b;
}

QSpinBox* spin(const char* name, int min, int max, const QString& hint = {}) {
    auto* s = named(new QSpinBox, name, hint);
    s->setRange(min, max);
    return s;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(const QString& program_folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(program_folder), created_(QDateTime::currentDateTime()) {
    setObjectName(QStringLiteral("TFUsrPrev"));
    setWindowTitle(QStringLiteral("Uživatelský náhled"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    make_private_folder(folder_ + QStringLiteral("/RepIni"));
    write_ini_value(tisky_ini_path(folder_), QStringLiteral("Settings"), QStringLiteral("UsrPrevCreate"),
                    created_.toString(QStringLiteral("d.M.yyyy H:mm:ss")));
    build_controls();
    ask_yes_no = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    show_information = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    choose_output_file = [this](const QString& proposed) {
        const QStringList filters = report::report_file_filters();
        return QFileDialog::getSaveFileName(this, QStringLiteral("Uložit sestavu do souboru"), proposed,
                                            filters.join(QStringLiteral(";;")), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    available_printers = [] { return QPrinterInfo::availablePrinterNames(); };
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::build_controls() {
    btExit_ = tool("btExit", QStringLiteral("Konec"), QStringLiteral("Ukončení náhledu"));
    btPrint_ = tool("btPrint", QStringLiteral("Tisk"), QStringLiteral("Tisk sestavy na zvolenou tiskárnu"));
    btSaveFile_ = tool("btSaveFile", QStringLiteral("&Uložit do souboru"),
                       QStringLiteral("Uložení sestavy do souboru PDF, XLSX, HTML nebo TXT (Ctrl+S)"));
    btZoom_ = tool("btZoom", QStringLiteral("Zvětšit"), QStringLiteral("Zvětšení náhledu"));
    btFirst_ = tool("btFirst", QStringLiteral("|<"), QStringLiteral("První stránka"));
    btPrevious_ = tool("btPrevious", QStringLiteral("<"), QStringLiteral("Předchozí stránka"));
    btNext_ = tool("btNext", QStringLiteral(">"), QStringLiteral("Následující stránka"));
    btLast_ = tool("btLast", QStringLiteral(">|"), QStringLiteral("Poslední stránka"));
    btSetting_ = tool("btSetting", QStringLiteral("Nastavení"), QStringLiteral("Změna rozměrů sestavy a přednastavené tiskárny"));
    btSetting_->setCheckable(true);
    btStorno_ = tool("btStorno", QStringLiteral("Storno"), QStringLiteral("Storno faktury - návrat do zadání"));
    btStorno_->hide();
    lbStorno_ = named(new QLabel(QStringLiteral("Storno")), "lbStorno");
    lbStorno_->hide();

    auto* left = new QVBoxLayout;
    for (QToolButton* b : {btExit_, btPrint_, btSaveFile_, btZoom_, btFirst_, btPrevious_, btNext_, btLast_, btSetting_, btStorno_})
        left->addWidget(b);
    left->addWidget(lbStorno_);
    left->addStretch();

    edOnePage_ = named(new QCheckBox(QStringLiteral("Tisknout pouze aktuální stranu")), "edOnePage",
                       QStringLiteral("Bude tištěna pouze aktuální strana"));
    edCopies_ = spin("edCopies", 1, 999);
    edFrom_ = spin("edFrom", 1, 9999, QStringLiteral("Tisknout od strany"));
    edTo_ = spin("edTo", 1, 9999, QStringLiteral("Tisknout po stranu"));
    lbPagesFromTo_ = named(new QLabel, "lbPagesFromTo");
    scSetting_ = named(new QLabel, "scSetting");
    auto* top = new QHBoxLayout;
    top->addWidget(edOnePage_);
    top->addWidget(new QLabel(QStringLiteral("Počet kopií")));
    top->addWidget(edCopies_);
    top->addWidget(new QLabel(QStringLiteral("Od")));
    top->addWidget(edFrom_);
    top->addWidget(new QLabel(QStringLiteral("do")));
    top->addWidget(edTo_);
    top->addWidget(lbPagesFromTo_);
    top->addWidget(scSetting_, 1);

    view_ = new PagePreviewWidget;
    view_->clicked = [this] {
        view_->set_zoom(view_->zoom() == PagePreviewWidget::Zoom::PageWidth ? PagePreviewWidget::Zoom::WholePage
                                                                            : PagePreviewWidget::Zoom::PageWidth);
    };
    scroll_ = new QScrollArea;
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);

    pnSetting_ = build_settings_panel();
    pnSetting_->hide();
    progress_ = named(new QProgressBar, "ProgressBar");
    progress_->setMaximumHeight(6);
    progress_->setTextVisible(false);

    auto* middle = new QVBoxLayout;
    middle->addLayout(top);
    middle->addWidget(scroll_, 1);
    middle->addWidget(pnSetting_);
    middle->addWidget(progress_);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addLayout(middle, 1);

    tm_ = named(new QTimer(this), "tm");
    tm_->setInterval(500);
    render_timer_ = new QTimer(this);
    render_timer_->setInterval(0);
    connect(tm_, &QTimer::timeout, this, &PrintPreviewWindow::on_tick);
    connect(render_timer_, &QTimer::timeout, this, &PrintPreviewWindow::render_step);

    connect(btExit_, &QToolButton::clicked, this, &QWidget::close);
    connect(btPrint_, &QToolButton::clicked, this, &PrintPreviewWindow::on_print);
    connect(btSaveFile_, &QToolButton::clicked, this, &PrintPreviewWindow::on_save_file);
    connect(btZoom_, &QToolButton::clicked, this, [this] { view_->zoom_in(); });
    connect(btFirst_, &QToolButton::clicked, this, [this] { set_page(1); });
    connect(btPrevious_, &QToolButton::clicked, this, [this] { set_page(page_ - 1); });
    connect(btNext_, &QToolButton::clicked, this, [this] { set_page(page_ + 1); });
    connect(btLast_, &QToolButton::clicked, this, [this] { set_page(doc_ ? doc_->page_count() : 1); });
    // The pages turn by PageDown and PageUp wherever the focus is, rather than scroll the page in
    // sight; Ctrl+Home and Ctrl+End go to the first and last. Each button names its key.
    const std::pair<QToolButton*, QKeySequence> page_keys[] = {{btFirst_, QKeySequence(Qt::CTRL | Qt::Key_Home)},
                                                               {btPrevious_, QKeySequence(Qt::Key_PageUp)},
                                                               {btNext_, QKeySequence(Qt::Key_PageDown)},
                                                               {btLast_, QKeySequence(Qt::CTRL | Qt::Key_End)}};
    for (const auto& [button, key] : page_keys) {
        auto* shortcut = new QShortcut(key, button);  // a key of the button's own: no Alt digit
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, button, [button = button] {
            if (button->isEnabled()) button->click();
        });
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(), key.toString(QKeySequence::NativeText)));
    }
    connect(btSetting_, &QToolButton::toggled, pnSetting_, &QWidget::setVisible);
    connect(btStorno_, &QToolButton::clicked, this, [this] {
        archive_flag = false;
        close();
    });
    connect(edOnePage_, &QCheckBox::toggled, this, [this](bool on) {
        edFrom_->setEnabled(!on);
        edTo_->setEnabled(!on);
    });
    connect(edFrom_, &QSpinBox::valueChanged, this, [this](int v) { edTo_->setMinimum(v); });
    connect(edTo_, &QSpinBox::valueChanged, this, [this](int v) { edFrom_->setMaximum(v); });

    auto* konec = named(new QAction(QStringLiteral("Konec"), this), "Konec1");
    konec->setShortcut(Qt::Key_Escape);
    addAction(konec);
    connect(konec, &QAction::triggered, this, &PrintPreviewWindow::on_escape);
    auto* save_file = named(new QAction(QStringLiteral("Uložit do souboru"), this), "acSaveFile");
    save_file->setShortcut(QKeySequence::Save);
    addAction(save_file);
    connect(save_file, &QAction::triggered, this, &PrintPreviewWindow::on_save_file);
}

QWidget* PrintPreviewWindow::build_settings_panel() {
    auto* panel = named(new QWidget, "pnSetting");
    auto* grid = new QGridLayout(panel);

    auto* printer_box = new QGroupBox(QStringLiteral("Volba tiskárny"));
    edPrinter_ = named(new QComboBox, "edPrinter", QStringLiteral("Tiskárna, na kterou se bude sestava tisknout"));
    (new QVBoxLayout(printer_box))->addWidget(edPrinter_);

    auto* special = new QGroupBox(QStringLiteral("Speciální nastavení"));
    edStretch_ = named(new QCheckBox(QStringLiteral("Roztáhnout sestavu k okrajům")), "edStretch");
    (new QVBoxLayout(special))->addWidget(edStretch_);

    auto* format_box = new QGroupBox(QStringLiteral("Formát a orientace papíru"));
    edFormat_ = named(new QComboBox, "edFormat", QStringLiteral("Zdroj papíru"));
    for (const auto& f : paper_formats()) edFormat_->addItem(f.text);
    edPortrait_ = named(new QRadioButton(QStringLiteral("Na výšku")), "edPortrait");
    edLandscape_ = named(new QRadioButton(QStringLiteral("Na šířku")), "edLandscape");
    auto* fl = new QVBoxLayout(format_box);
    fl->addWidget(edFormat_);
    fl->addWidget(edPortrait_);
    fl->addWidget(edLandscape_);

    auto* size_box = new QGroupBox(QStringLiteral("Rozměry papíru [mm]"));
    edWidth_ = spin("edWidth", 0, 9999);
    edLength_ = spin("edLength", 0, 9999);
    auto* sl = new QGridLayout(size_box);
    sl->addWidget(new QLabel(QStringLiteral("šířka")), 0, 0);
    sl->addWidget(edWidth_, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("délka")), 1, 0);
    sl->addWidget(edLength_, 1, 1);

    auto* margin_box = new QGroupBox(QStringLiteral("Okraje stránky [mm]"));
    edLeft_ = spin("edLeft", -999, 9999);
    edRight_ = spin("edRight", -999, 9999);
    edTop_ = spin("edTop", -999, 9999);
    edBottom_ = spin("edBottom", -999, 9999);
    auto* ml = new QGridLayout(margin_box);
    const std::pair<const char*, QSpinBox*> margins[] = {{"levý", edLeft_}, {"pravý", edRight_}, {"horní", edTop_}, {"spodní", edBottom_}};
    for (int i = 0; i < 4; ++i) {
        ml->addWidget(new QLabel(QString::fromUtf8(margins[i].first)), i / 2, (i % 2) * 2);
        ml->addWidget(margins[i].second, i / 2, (i % 2) * 2 + 1);
    }

    edTemplate_ = named(new QCheckBox(QStringLiteral("Použít hodnoty pro výchozí šablonu")), "edTemplate");
    btSave_ = named(new QPushButton(QStringLiteral("Uložit a překreslit sestavu")), "btSave");

    grid->addWidget(printer_box, 0, 0);
    grid->addWidget(special, 1, 0);
    grid->addWidget(format_box, 0, 1, 2, 1);
    grid->addWidget(size_box, 0, 2, 2, 1);
    grid->addWidget(margin_box, 0, 3, 2, 1);
    grid->addWidget(edTemplate_, 2, 0, 1, 2);
    grid->addWidget(btSave_, 2, 3);

    connect(edFormat_, &QComboBox::currentIndexChanged, this, [this] {
        apply_paper_format_controls();
        disable_print_button();
    });
    for (QSpinBox* s : {edWidth_, edLength_, edLeft_, edRight_, edTop_, edBottom_})
        connect(s, &QSpinBox::valueChanged, this, &PrintPreviewWindow::disable_print_button);
    connect(edPortrait_, &QRadioButton::toggled, this, &PrintPreviewWindow::disable_print_button);
    connect(edStretch_, &QCheckBox::toggled, this, &PrintPreviewWindow::disable_print_button);
    connect(btSave_, &QPushButton::clicked, this, &PrintPreviewWindow::on_save);
    return panel;
}

void PrintPreviewWindow::fill_printers() {
    edPrinter_->clear();
    const QStringList printers = available_printers();
    for (const QString& name : printers) edPrinter_->addItem(name);
    edPrinter_->setPlaceholderText(QStringLiteral("žádná tiskárna - sestavu uložte do souboru (Ctrl+S)"));
}

void PrintPreviewWindow::show_report(const report::Report& report, report::DataSources sources,
                                     const QString& parent_form) {
    designed_ = report;
    sources_ = std::move(sources);
    key_ = parent_form + report.name;
    fill_printers();
    view_->set_zoom(PagePreviewWidget::Zoom::WholePage);
    // The designed geometry is noted once per run, so repeated layouts never compound.
    if (recorded_.insert(key_.toLower()).second)
        record_factory_layout(folder_, key_, designed_, QDateTime::currentDateTime());
    load_settings();
    reset_preview_controls();
    pnSetting_->hide();
    btSetting_->setChecked(false);
    if (!isVisible()) {
        owner_ = raising_window(this);
        owner_focus_ = owner_ ? owner_->focusWidget() : nullptr;
        show_maximised(this);
    }
    // The keys work at once: the preview is the active window with its pages focused.
    raise();
    activateWindow();
    scroll_->setFocus(Qt::ActiveWindowFocusReason);
    start_rendering();
}

void PrintPreviewWindow::preview(const report::Report& report, report::DataSources sources, const QString& parent_form) {
    show_report(report, std::move(sources), parent_form);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The watch hangs on the window, not on the loop: a window deleted while a late tick is already
    // queued in the same pass of the loop must drop that tick, not run it on freed memory.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [this, &loop] {
        if (!isVisible()) loop.quit();
    });
    watch.start(50);
    loop.exec();
}

void PrintPreviewWindow::load_settings() {
    PrintSettings s = load_print_settings(folder_, key_);
    const int printer = edPrinter_->findText(s.printer);
    if (printer >= 0) edPrinter_->setCurrentIndex(printer);
    else edPrinter_->setCurrentText(QPrinterInfo::defaultPrinterName());
    const QSignalBlocker b1(edFormat_), b2(edPortrait_), b3(edStretch_);
    edStretch_->setChecked(s.stretch);
    edCopies_->setValue(s.copies);
    edFormat_->setCurrentIndex(s.format);
    edPortrait_->setChecked(s.orientation == QLatin1String("poPortrait"));
    edLandscape_->setChecked(s.orientation == QLatin1String("poLandscape"));
    for (auto [box, value] : {std::pair{edWidth_, s.width}, {edLength_, s.length}, {edLeft_, s.left}, {edRight_, s.right},
                              {edTop_, s.top}, {edBottom_, s.bottom}}) {
        const QSignalBlocker block(box);
        box->setValue(value);
    }
    s.printer = edPrinter_->count() == 0 ? QStringLiteral("žádná tiskárna") : edPrinter_->currentText();
    scSetting_->setText(setting_summary(s));
}

PrintSettings PrintPreviewWindow::settings_from_controls() const {
    PrintSettings s;
    s.width = edWidth_->value();
    s.length = edLength_->value();
    s.left = edLeft_->value();
    s.right = edRight_->value();
    s.top = edTop_->value();
    s.bottom = edBottom_->value();
    s.format = edFormat_->currentIndex();
    s.orientation = edPortrait_->isChecked() ? QStringLiteral("poPortrait") : QStringLiteral("poLandscape");
    s.copies = edCopies_->value();
    s.printer = edPrinter_->currentText();
    s.stretch = edStretch_->isChecked();
    return s;
}

void PrintPreviewWindow::reset_preview_controls() {
    progress_->setValue(0);
    edTemplate_->setChecked(false);
    edOnePage_->setChecked(false);
    edFrom_->setRange(1, 9999);
    edTo_->setRange(1, 9999);
    edFrom_->setValue(1);
    edTo_->setValue(1);
    for (QWidget* w : std::initializer_list<QWidget*>{btPrint_, btSaveFile_, btSetting_, btExit_, btStorno_, lbStorno_})
        w->setEnabled(false);
    enable_setting_controls(false);
    page_ = 1;
    const QString title = designed_.title.isEmpty() ? QStringLiteral("Nepojmenovaná sestava") : designed_.title;
    setWindowTitle(QStringLiteral("Náhled sestavy - ") + title);
}

void PrintPreviewWindow::start_rendering() {
    report_ = designed_;
    PrintSettings s = settings_from_controls();
    if (report_.tag != 0) edStretch_->hide();
    else edStretch_->show();
    apply_layout(report_, s, folder_, key_);
    doc_.reset();
    finished_ = false;
    try {
        doc_ = std::make_unique<report::ReportDocument>(report_, sources_);
    } catch (const report::ReportError& e) {
        show_information(e.message());
        btExit_->setEnabled(true);
        return;
    }
    view_->set_document(nullptr, 0);
    seen_pages_ = 0;
    tm_->start();
    render_timer_->start();
}

void PrintPreviewWindow::render_step() {
    if (!doc_) return;
    const int before = doc_->page_count();
    const bool done = doc_->step(rows_per_step);
    progress_->setValue(doc_->percent_done());
    if (doc_->page_count() != before || done) {
        edFrom_->setMaximum(doc_->page_count());
        edTo_->setMaximum(doc_->page_count());
        edTo_->setValue(doc_->page_count());
        if (before == 0) view_->set_document(doc_.get(), 0);
        update_page_label();
    }
    if (!done) return;
    // Laid out completely: printing and settings are possible now.
    render_timer_->stop();
    finished_ = true;
    progress_->setValue(0);
    set_page(1);
    view_->set_zoom(PagePreviewWidget::Zoom::WholePage);
    for (QWidget* w : std::initializer_list<QWidget*>{btPrint_, btSaveFile_, btSetting_, btExit_, btStorno_, lbStorno_})
        w->setEnabled(true);
    enable_setting_controls(true);
}

void PrintPreviewWindow::on_tick() {
    update_page_label();
    const int count = doc_ ? doc_->page_count() : 0;
    if (finished_ && count == seen_pages_) tm_->stop();
    seen_pages_ = count;
}

void PrintPreviewWindow::update_page_label() {
    lbPagesFromTo_->setText(QStringLiteral("Strana %1 z %2").arg(page_).arg(doc_ ? doc_->page_count() : 0));
}

void PrintPreviewWindow::set_page(int page) {
    const int count = doc_ ? doc_->page_count() : 0;
    page_ = std::clamp(page, 1, std::max(1, count));
    view_->set_document(doc_.get(), page_ - 1);
    update_page_label();
}

report::PageRange PrintPreviewWindow::chosen_pages() const {
    return edOnePage_->isChecked() ? report::PageRange{page_, page_} : report::PageRange{edFrom_->value(), edTo_->value()};
}

void PrintPreviewWindow::on_print() {
    if (!doc_ || !finished_) return;
    if (edPrinter_->count() == 0) {
        if (ask_yes_no(QStringLiteral("Není k dispozici žádná tiskárna.\n\nUložit sestavu do souboru PDF?"))) on_save_file();
        return;
    }
    report::PrintOptions options;
    options.printer = edPrinter_->currentText();
    options.copies = edCopies_->value();
    options.pages = chosen_pages();
    try {
        report::print_report(*doc_, options);
    } catch (const report::ReportError& e) {
        show_information(e.message());
    }
}

QString PrintPreviewWindow::proposed_file() const {
    QString folder = module_state().outputs_folder;
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(report::report_file_stem(designed_.title) + QStringLiteral(".pdf"));
}

void PrintPreviewWindow::on_save_file() {
    if (!doc_ || !finished_) return;
    const QString path = choose_output_file(proposed_file());
    if (path.isEmpty()) return;
    try {
        // A file takes the pages chosen for printing; the table outputs take the whole report.
        const QString written = report::write_report_file(*doc_, path, chosen_pages());
        show_information(QStringLiteral("Sestava je uložena do souboru\n%1").arg(QDir::toNativeSeparators(written)));
    } catch (const report::ReportError& e) {
        show_information(e.message());
    }
}

void PrintPreviewWindow::on_save() {
    btSetting_->setChecked(false);
    const PrintSettings s = settings_from_controls();
    if (!check_paper_size(s)) {
        show_information(QStringLiteral("Nesprávně nastavené rozměry:\n\n  minimální tisk 50x50mm\n  maximální délka 500mm\n\n"
                                        "Nastavte prosím jiné rozměry."));
        return;
    }
    save_report_settings(folder_, key_, s);
    if (edTemplate_->isChecked()) save_template_settings(folder_, s);
    load_settings();
    reset_preview_controls();
    start_rendering();
}

void PrintPreviewWindow::on_escape() {
    // Esc never issues an invoice: with "Storno" shown it goes back to the entry as "Storno" does.
    if (btStorno_->isVisible()) {
        archive_flag = false;
        close();
        return;
    }
    if (pnSetting_->isVisible()) {
        btSetting_->setChecked(false);
        return;
    }
    close();
}

void PrintPreviewWindow::enable_setting_controls(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{btSave_, edPrinter_, edStretch_, edTemplate_, edCopies_, edFrom_,
                                                      edTo_, edOnePage_, edFormat_, edPortrait_, edLandscape_, edWidth_,
                                                      edLength_, edLeft_, edRight_, edTop_, edBottom_})
        w->setEnabled(enabled);
    if (enabled && edOnePage_->isChecked()) {
        edFrom_->setEnabled(false);
        edTo_->setEnabled(false);
    }
    apply_paper_format_controls();
}

void PrintPreviewWindow::apply_paper_format_controls() {
    PrintSettings s = settings_from_controls();
    apply_paper_format(s);
    {
        const QSignalBlocker bw(edWidth_), bl(edLength_);
        edWidth_->setValue(s.width);
        edLength_->setValue(s.length);
    }
    const bool editable = !paper_formats()[size_t(std::clamp(s.format, 0, 5))].fixed && edFormat_->isEnabled();
    edWidth_->setEnabled(editable);
    edLength_->setEnabled(editable);
}

void PrintPreviewWindow::disable_print_button() { btPrint_->setEnabled(false); }

void PrintPreviewWindow::show_storno(bool shown) {
    btStorno_->setVisible(shown);
    lbStorno_->setVisible(shown);
}

QString PrintPreviewWindow::archive_target() const {
    if (archive_file_name.size() <= 4) return {};
    return archive_file_name.left(archive_file_name.size() - 4) + QStringLiteral(".pdf");
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) {
    tm_->stop();
    if (archive_flag && !archive_file_name.isEmpty() && doc_) {
        const QString target = archive_target();
        if (!QFile::exists(target) || ask_yes_no(overwrite_question)) {
            try {
                QString fault;
                if (!make_private_folder(QFileInfo(target).absolutePath(), &fault)) throw report::ReportError(fault);
                report::write_pdf(*doc_, target);  // lays out what is left first
            } catch (const report::ReportError& e) {
                show_information(e.message());
            }
        }
    }
    render_timer_->stop();
    doc_.reset();
    view_->set_document(nullptr, 0);
    event->accept();
}

void PrintPreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QWidget* owner = owner_;
    // Minimised by the desktop, or gone with its owner: nothing to give back.
    if (event->spontaneous() || !owner || !owner->isVisible())
        return;
    // A question the closing raised keeps the front.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != owner)
        return;
    if (owner_focus_ && owner_focus_->window() == owner && owner_focus_->isVisible() && owner_focus_->isEnabled())
        owner_focus_->setFocus(Qt::ActiveWindowFocusReason);
    owner->raise();
    owner->activateWindow();
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == scroll_->viewport()) view_->fit_into(scroll_->viewport()->size());
    if (wheel_paging && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        set_page(page_ + (wheel->angleDelta().y() < 0 ? 1 : -1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvel
