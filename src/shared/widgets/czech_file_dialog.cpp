#include "shared/widgets/czech_file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

#include <algorithm>

namespace morvel {

namespace {

enum Column { name_column, size_column, type_column, date_column };

class CzechFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || index.column() == name_column)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        switch (index.column()) {
        case size_column:
            return info.isDir() ? QVariant(QString()) : QVariant(czech.formattedDataSize(info.size(), 2, QLocale::DataSizeTraditionalFormat));
        case type_column:
            if (info.isDir())
                return QStringLiteral("Složka");
            if (const QString comment = QMimeDatabase().mimeTypeForFile(info).comment(); !comment.isEmpty())
                return comment;
            return info.suffix().isEmpty() ? QStringLiteral("Soubor") : QStringLiteral("Soubor %1").arg(info.suffix().toUpper());
        case date_column:
            return czech.toString(info.lastModified(), QStringLiteral("d.M.yyyy H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QIdentityProxyModel::headerData(section, orientation, role);
        switch (section) {
        case name_column: return QStringLiteral("Název");
        case size_column: return QStringLiteral("Velikost");
        case type_column: return QStringLiteral("Typ");
        case date_column: return QStringLiteral("Změněno");
        default: return QIdentityProxyModel::headerData(section, orientation, role);
        }
    }
};

} // namespace

void make_file_dialog_czech(QFileDialog* dialog) {
    if (dialog->proxyModel())
        return;
    dialog->setProxyModel(new CzechFileColumns(dialog));
    // The Czech dates and sizes are read whole, not cut to "19.12.2…6", beside names of some length.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
        for (const int column : {size_column, date_column})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    dialog->resize(std::max(dialog->width(), 800), std::max(dialog->height(), 480));
}

} // namespace morvel
