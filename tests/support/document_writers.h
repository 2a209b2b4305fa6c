#pragma once
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>
#include <vector>

namespace morvel::test {

// Programs writing documents into the table Doklady of a folder at the same time, as the
// modules post into the journal: each document is one transaction of 2 to 10 balanced rows,
// each row naming how many rows its document has.
class DocumentWriters {
public:
    // Creates Doklady with `documents` documents already in it, so a copy takes a while.
    static void create_table(const QString& folder, int documents);

    // Starts `count` writer processes and returns once each has written a document.
    DocumentWriters(const QString& folder, int count);
    ~DocumentWriters();  // stops them

    // Documents written by all writers so far (read from the table).
    int documents() const;

    // Takes copies (`take` returns each one's file) at least `at_least` times, and on until the
    // writers have written beside them: a busy machine may hold the writers back for a while, so
    // the number of copies, not the time, bends to the machine. Stops at 100 copies.
    QStringList copies_while_writing(int at_least, const std::function<QString()>& take) const;

private:
    QString folder_;
    std::vector<pid_t> writers_;
};

// What PRAGMA integrity_check finds wrong with a table file (with the store's collations);
// empty when it passes.
QString integrity_fault(const QString& table_file);

// What is wrong with a copy of Doklady: empty when PRAGMA integrity_check passes and every
// document's rows are all there and balance. `documents` gets their number.
QString whole_documents_fault(const QString& table_file, int* documents = nullptr);

} // namespace morvel::test
