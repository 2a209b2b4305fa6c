#include "invoicing/windows/code_list_viewer.h"

#include "invoicing/core/code_lists/chart_filter.h"
#include "invoicing/core/invoicing_session.h"
#include "ledger/core/outputs/query_dataset.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/striped_rows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

struct ViewerColumn {
    QString header;
    QString field;
    bool centre = false;  // a cost centre: -1 shows as "..."
};

QList<ViewerColumn> centre_columns() {
    QList<ViewerColumn> columns;
    for (int i = 1; i <= 10; ++i) columns.append({QStringLiteral("St%1").arg(i), QStringLiteral("St%1").arg(i), true});
    columns.append({QStringLiteral("Stod"), QStringLiteral("Stod"), true});
    columns.append({QStringLiteral("Stdo"), QStringLiteral("Stdo"), true});
    return columns;
}

// A read-only grid over one statement of the ledger folder, kept under its owner by form name.
class CodeListViewer : public QDialog {
public:
    CodeListViewer(QWidget* owner, const char* form, const QString& title, const QList<ViewerColumn>& columns)
        : QDialog(owner), columns_(columns) {
        setObjectName(QLatin1String(form));
        setWindowTitle(window_caption(title));
        auto* layout = new QVBoxLayout(this);
        filters_ = new QHBoxLayout;
        layout->addLayout(filters_);
        grid_ = new QTableWidget(this);
        grid_->setObjectName(QStringLiteral("DBGrid1"));
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->verticalHeader()->hide();
        grid_->setItemDelegate(new StripedRowDelegate(grid_));
        layout->addWidget(grid_, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* back = new QPushButton(QStringLiteral("Zpět"), this);
        back->setObjectName(QStringLiteral("btZpet"));
        back->setAutoDefault(false);
        back->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(back);
        layout->addLayout(buttons);
        resize(900, 600);
    }

    QHBoxLayout* filters() const { return filters_; }
    QTableWidget* grid() const { return grid_; }

    void fill(store::Database& db, const QString& sql, const QVariantList& parameters) {
        grid_->clear();
        grid_->setColumnCount(static_cast<int>(columns_.size()));
        QStringList headers;
        for (const ViewerColumn& c : columns_) headers << c.header;
        grid_->setHorizontalHeaderLabels(headers);
        grid_->setRowCount(0);
        store::Query q = db.query(sql, parameters);
        while (q.next()) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            for (int c = 0; c < columns_.size(); ++c) {
                const QVariant value = q.value(columns_[c].field);
                const bool unset = columns_[c].centre && value.toInt() == -1;
                grid_->setItem(row, c, new QTableWidgetItem(unset ? QStringLiteral("...") : value.toString()));
            }
        }
        grid_->resizeColumnsToContents();
        grid_->setFocus();
    }

private:
    QList<ViewerColumn> columns_;
    QHBoxLayout* filters_;
    QTableWidget* grid_;
};

CodeListViewer* kept_viewer(QWidget* owner, const char* form, const QString& title, const QList<ViewerColumn>& columns,
                            bool* made = nullptr) {
    auto* viewer = owner->findChild<CodeListViewer*>(QLatin1String(form), Qt::FindDirectChildrenOnly);
    if (made) *made = !viewer;
    return viewer ? viewer : new CodeListViewer(owner, form, title, columns);
}

void show_viewer(QWidget* owner, store::Database& db, const char* form, const QString& title, const QString& sql,
                 const QList<ViewerColumn>& columns) {
    CodeListViewer* viewer = kept_viewer(owner, form, title, columns);
    viewer->fill(db, sql, {});
    viewer->exec();
}

QLineEdit* filter_edit(CodeListViewer* viewer, const char* name, const QString& label_text) {
    auto* edit = new QLineEdit(viewer);
    edit->setObjectName(QLatin1String(name));
    auto* label = new QLabel(label_text, viewer);
    label->setBuddy(edit);
    viewer->filters()->addWidget(label);
    viewer->filters()->addWidget(edit);
    return edit;
}

} // namespace

void show_chart_viewer(QWidget* owner, InvoicingSession& session) {
    QList<ViewerColumn> columns{{QStringLiteral("SU"), QStringLiteral("Su")},
                                {QStringLiteral("AU"), QStringLiteral("Au")},
                                {QStringLiteral("Název"), QStringLiteral("Nazev")},
                                {QStringLiteral("AKT/PAS"), QStringLiteral("Aktivni")},
                                {QStringLiteral("Přiznání"), QStringLiteral("Priznani")}};
    columns.append(centre_columns());
    bool made = false;
    CodeListViewer* viewer = kept_viewer(owner, "TForm156", QStringLiteral("Účtová osnova"), columns, &made);
    if (made) {
        QLineEdit* account = filter_edit(viewer, "edSU", QStringLiteral("SU"));
        attach_integer_filter(account, minus_never, 3);
        QLineEdit* name = filter_edit(viewer, "edNazev", QStringLiteral("Název"));
        auto* run = new QPushButton(QStringLiteral("Filtrovat"), viewer);
        run->setObjectName(QStringLiteral("btFiltrovat"));
        auto* all = new QPushButton(QStringLiteral("Vše"), viewer);
        all->setObjectName(QStringLiteral("btVse"));
        auto* preview = new QPushButton(QStringLiteral("Náhled"), viewer);
        preview->setObjectName(QStringLiteral("btNahled"));
        for (QPushButton* b : {run, all, preview}) {
            b->setAutoDefault(false);
            viewer->filters()->addWidget(b);
        }
        viewer->filters()->addStretch();
        // The firm may change while the viewer is kept: its connection is asked for each time.
        const auto filter = [viewer, account, name, &session] {
            const ChartFilter f = ChartFilter::of(account->text(), name->text());
            viewer->fill(session.ledger.database(), f.sql(), f.parameters());
        };
        QObject::connect(run, &QPushButton::clicked, viewer, filter);
        QObject::connect(all, &QPushButton::clicked, viewer, [account, name, filter] {
            account->clear();
            name->clear();
            filter();
        });
        // The rows as filtered go to the chart's template; the grid keeps its row.
        QObject::connect(preview, &QPushButton::clicked, viewer, [viewer, account, name, &session] {
            const int row = viewer->grid()->currentRow();
            const ChartFilter f = ChartFilter::of(account->text(), name->text());
            report::DataSources sources;
            sources.add(QStringLiteral("UctovaOsnova"),
                        std::make_shared<ledger::QueryDataset>(session.ledger.database(), f.sql(), f.parameters()));
            sources.set(QStringLiteral("roro"), session.year());
            show_template_print(viewer, QStringLiteral("uc_uctovy_osnova.fr3"), sources, viewer->objectName());
            if (row >= 0) viewer->grid()->setCurrentCell(row, 0);
            viewer->grid()->setFocus();
        });
    }
    const ChartFilter f = ChartFilter::of(viewer->findChild<QLineEdit*>("edSU")->text(),
                                          viewer->findChild<QLineEdit*>("edNazev")->text());
    viewer->fill(session.ledger.database(), f.sql(), f.parameters());
    viewer->exec();
}

void show_outputs_viewer(QWidget* owner, InvoicingSession& session) {
    QList<ViewerColumn> columns{{QStringLiteral("Výkon"), QStringLiteral("Vykon")},
                                {QStringLiteral("Text"), QStringLiteral("Text")}};
    columns.append(centre_columns());
    show_viewer(owner, session.ledger.database(), "TForm11", QStringLiteral("Povolené výkony"),
                QStringLiteral("SELECT * FROM Vykony ORDER BY Vykon, Pocitadlo"), columns);
}

void show_calculation_units_viewer(QWidget* owner, InvoicingSession& session) {
    show_viewer(owner, session.ledger.database(), "TForm12", QStringLiteral("Kalkulační jednotky"),
                QStringLiteral("SELECT * FROM Kalk_jed ORDER BY Cislo, Pocitadlo"),
                {{QStringLiteral("KJ"), QStringLiteral("Cislo")}, {QStringLiteral("Název"), QStringLiteral("Text")}});
}

} // namespace morvel::invoicing
