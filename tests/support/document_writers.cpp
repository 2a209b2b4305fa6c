#include "support/document_writers.h"

#include "platform/store/database.h"
#include "platform/store/sql_functions.h"

#include <QFile>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel::test {

namespace {

int rows_of(int document) { return 2 * (document % 5 + 1); }

void write_document(store::Database& db, int document) {
    db.transaction(
        [&] {
            const int rows = rows_of(document);
            for (int row = 0; row < rows; ++row) {
                const double amount = (document % 97) * 10 + row / 2 + 0.25;
                db.exec(QStringLiteral("INSERT INTO Doklady (Doklad, Radku, MD, Dal, Text) VALUES (?, ?, ?, ?, ?)"),
                        {document, rows, row % 2 ? QVariant(amount) : QVariant(0.0),
                         row % 2 ? QVariant(0.0) : QVariant(amount),
                         QStringLiteral("Řádek %1 dokladu %2 – žluťoučký kůň").arg(row).arg(document)});
            }
        },
        {QStringLiteral("Doklady")});
}

[[noreturn]] void write_forever(const QString& folder, int first_document, int started) {
    try {
        store::Database db(folder);
        for (int document = first_document;; ++document) {
            write_document(db, document);
            const char written = 1;
            if (document == first_document && write(started, &written, 1) != 1) _exit(3);
        }
    } catch (...) {
        _exit(1);
    }
}

} // namespace

void DocumentWriters::create_table(const QString& folder, int documents) {
    store::Database db(folder);
    db.createTable(store::TableBuilder(QStringLiteral("Doklady"))
                       .integer(QStringLiteral("Doklad"))
                       .integer(QStringLiteral("Radku"))
                       .money(QStringLiteral("MD"))
                       .money(QStringLiteral("Dal"))
                       .text(QStringLiteral("Text"), 60)
                       .index(QStringLiteral("By_Doklad"), {QStringLiteral("Doklad")})
                       .index(QStringLiteral("By_Text"), {QStringLiteral("Text")}));
    db.transaction([&] {
        for (int document = 1; document <= documents; ++document) write_document(db, document);
    });
}

DocumentWriters::DocumentWriters(const QString& folder, int count) : folder_(folder) {
    for (int w = 1; w <= count; ++w) {
        int started[2];
        if (pipe(started) != 0) continue;
        const pid_t pid = fork();
        if (pid == 0) {
            close(started[0]);
            write_forever(folder, w * 1000000, started[1]);
        }
        close(started[1]);
        if (pid > 0) writers_.push_back(pid);
        pollfd watch{started[0], POLLIN, 0};
        char written = 0;
        if (poll(&watch, 1, 30000) == 1) (void)!read(started[0], &written, 1);
        close(started[0]);
    }
}

DocumentWriters::~DocumentWriters() {
    for (pid_t pid : writers_) kill(pid, SIGKILL);
    for (pid_t pid : writers_) waitpid(pid, nullptr, 0);
}

int DocumentWriters::documents() const {
    store::Database db(folder_);
    return db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Doklad) FROM Doklady")).toInt();
}

QStringList DocumentWriters::copies_while_writing(int at_least, const std::function<QString()>& take) const {
    const int before = documents();
    QStringList copies;
    while (copies.size() < at_least || (documents() == before && copies.size() < 100)) copies << take();
    return copies;
}

namespace {

struct ReadConnection {
    sqlite3* db = nullptr;
    QString fault;
    explicit ReadConnection(const QString& file) {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fault = QStringLiteral("cannot open ") + file;
        else
            store::register_sql_functions(db);
    }
    ~ReadConnection() { sqlite3_close(db); }
};

} // namespace

QString integrity_fault(const QString& table_file) {
    ReadConnection c(table_file);
    if (!c.fault.isEmpty()) return c.fault;
    QString fault;
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &check, nullptr);
    int lines = 0;
    while (sqlite3_step(check) == SQLITE_ROW) {
        ++lines;
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        if (line != QLatin1String("ok")) fault += line + QLatin1Char('\n');
    }
    if (sqlite3_finalize(check) != SQLITE_OK || lines == 0) fault += QString::fromUtf8(sqlite3_errmsg(c.db));
    return fault;
}

QString whole_documents_fault(const QString& table_file, int* documents) {
    QString fault = integrity_fault(table_file);
    ReadConnection c(table_file);
    if (!c.fault.isEmpty()) return fault;
    sqlite3_stmt* rows = nullptr;
    const int rc = sqlite3_prepare_v2(
        c.db, "SELECT Doklad, COUNT(*), MIN(Radku), MAX(Radku), SUM(MD) - SUM(Dal) FROM Doklady GROUP BY Doklad", -1,
        &rows, nullptr);
    if (rc != SQLITE_OK) fault += QString::fromUtf8(sqlite3_errmsg(c.db));
    int count = 0;
    while (rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
        ++count;
        const int document = sqlite3_column_int(rows, 0);
        const int found = sqlite3_column_int(rows, 1);
        if (found != sqlite3_column_int(rows, 2) || found != sqlite3_column_int(rows, 3) ||
            std::abs(sqlite3_column_double(rows, 4)) > 0.001)
            fault += QStringLiteral("document %1 is partial or unbalanced\n").arg(document);
    }
    sqlite3_finalize(rows);
    if (documents) *documents = count;
    return fault;
}

} // namespace morvel::test
