#include "invoicing/windows/code_list_viewer.h"

#include "invoicing/core/invoicing_session.h"
#include "platform/store/database.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/striped_rows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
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

void show_viewer(QWidget* owner, store::Database& db, const char* form, const QString& title, const QString& sql,
                 const QList<ViewerColumn>& columns) {
    auto* viewer = owner->findChild<QDialog*>(QLatin1String(form), Qt::FindDirectChildrenOnly);
    QTableWidget* grid = viewer ? viewer->findChild<QTableWidget*>() : nullptr;
    if (!viewer) {
        viewer = new QDialog(owner);
        viewer->setObjectName(QLatin1String(form));
        viewer->setWindowTitle(title);
        auto* layout = new QVBoxLayout(viewer);
        grid = new QTableWidget(viewer);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        grid->setItemDelegate(new StripedRowDelegate(grid));
        layout->addWidget(grid, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* back = new QPushButton(QStringLiteral("Zpět"), viewer);
        back->setObjectName(QStringLiteral("btZpet"));
        back->setShortcut(QKeySequence(Qt::Key_Escape));
        QObject::connect(back, &QPushButton::clicked, viewer, &QDialog::reject);
        buttons->addWidget(back);
        layout->addLayout(buttons);
        viewer->resize(900, 600);
    }
    grid->clear();
    grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const ViewerColumn& c : columns) headers << c.header;
    grid->setHorizontalHeaderLabels(headers);
    grid->setRowCount(0);
    store::Query q = db.query(sql);
    while (q.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = q.value(columns[c].field);
            const QString text = columns[c].centre && value.toInt() == -1 ? QStringLiteral("...") : value.toString();
            grid->setItem(row, c, new QTableWidgetItem(text));
        }
    }
    grid->resizeColumnsToContents();
    grid->setFocus();
    viewer->exec();
}

} // namespace

void show_chart_viewer(QWidget* owner, InvoicingSession& session) {
    QList<ViewerColumn> columns{{QStringLiteral("SU"), QStringLiteral("Su")},
                                {QStringLiteral("AU"), QStringLiteral("Au")},
                                {QStringLiteral("Název"), QStringLiteral("Nazev")},
                                {QStringLiteral("AKT/PAS"), QStringLiteral("Aktivni")},
                                {QStringLiteral("Přiznání"), QStringLiteral("Priznani")}};
    columns.append(centre_columns());
    show_viewer(owner, session.ledger.database(), "TForm156", QStringLiteral("Účtová osnova"),
                QStringLiteral("SELECT * FROM Osnova ORDER BY Su, Au"), columns);
}

void show_outputs_viewer(QWidget* owner, InvoicingSession& session) {
    QList<ViewerColumn> columns{{QStringLiteral("Vykon"), QStringLiteral("Vykon")},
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
