#include "platform/store/sql_functions.h"

#include <QString>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <cmath>

namespace morvel::store {

namespace {

UCollator* open_collator(UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("cs", &status);
    if (U_FAILURE(status)) return nullptr;
    ucol_setStrength(collator, strength);
    return collator;
}

// Collators are shared by every connection of the process; ICU collators are thread-safe for comparing.
UCollator* czech_collator(bool caseInsensitive) {
    static UCollator* const sensitive = open_collator(UCOL_TERTIARY);
    static UCollator* const insensitive = open_collator(UCOL_SECONDARY);
    return caseInsensitive ? insensitive : sensitive;
}

int compare_czech(void* context, int lenA, const void* a, int lenB, const void* b) {
    UCollator* collator = static_cast<UCollator*>(context);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(collator, static_cast<const char*>(a), lenA,
                                                static_cast<const char*>(b), lenB, &status);
    if (U_FAILURE(status)) {
        const int n = std::min(lenA, lenB);
        const int c = memcmp(a, b, static_cast<size_t>(n));
        return c != 0 ? c : lenA - lenB;
    }
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

QString arg_text(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void result_text(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void case_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const QString text = arg_text(argv[0]);
    result_text(ctx, upper ? text.toUpper() : text.toLower());
}

void to_text_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        if (std::floor(d) == d && std::fabs(d) < 1e15) result_text(ctx, QString::number(static_cast<qint64>(d)));
        else result_text(ctx, QString::number(d, 'g', 15));
        return;
    }
    default: result_text(ctx, arg_text(argv[0]));
    }
}

} // namespace

void register_sql_functions(sqlite3* db) {
    sqlite3_create_collation(db, "CS", SQLITE_UTF8, czech_collator(false), compare_czech);
    sqlite3_create_collation(db, "CS_CI", SQLITE_UTF8, czech_collator(true), compare_czech);
    static int upperTag = 1;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "UPPER", 1, flags, &upperTag, case_function, nullptr, nullptr);
    sqlite3_create_function(db, "LOWER", 1, flags, nullptr, case_function, nullptr, nullptr);
    sqlite3_create_function(db, "TO_TEXT", 1, flags, nullptr, to_text_function, nullptr, nullptr);
}

} // namespace morvel::store
