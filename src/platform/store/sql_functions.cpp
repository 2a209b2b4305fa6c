// Built twice: into the store, and into the loadable extension that lets other SQLite programs read,
// sort and write the suite's tables. So it uses ICU and the SQLite API only, no Qt; as an extension
// it calls SQLite through the table of routines the loading program hands over.
#include "platform/store/sql_functions.h"

#include "platform/store/sql_bounds.h"
#include "platform/store/sqlite_api.h"

#include <unicode/ucasemap.h>
#include <unicode/ucol.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace morvel::store {

namespace {

// Gives null when ICU cannot open the collator. compare_czech takes that null as a sign to sort by
// bytes, so a failure here does not stop the registration.
UCollator* open_collator(UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("cs", &status);
    if (U_FAILURE(status)) return nullptr;
    ucol_setStrength(collator, strength);
    return collator;
}

// Collators are shared by every connection of the process; ICU collators are thread-safe for comparing.
UCollator* czech_collator(bool caseInsensitive) {
    // Both are opened on first use and stay open for the process, because SQLite keeps the
    // pointers as collation contexts. Tertiary strength tells "a" from "A"; secondary strength
    // ignores case but still tells "a" from "á".
    static UCollator* const sensitive = open_collator(UCOL_TERTIARY);
    static UCollator* const insensitive = open_collator(UCOL_SECONDARY);
    return caseInsensitive ? insensitive : sensitive;
}

// Opened once and kept, like the collators. A null map makes map_case return false, which UPPER
// and LOWER report as an SQL error.
const UCaseMap* czech_case_map() {
    static UCaseMap* const map = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCaseMap* m = ucasemap_open("cs", 0, &status);
        return U_FAILURE(status) ? nullptr : m;
    }();
    return map;
}

// Orders by the shared leading bytes, then puts the shorter value first: "ab" against "abc" finds
// two equal bytes and returns 2 - 3 = -1.
int compare_bytes(int lenA, const void* a, int lenB, const void* b) {
    const int c = std::memcmp(a, b, static_cast<size_t>(std::min(lenA, lenB)));
    return c != 0 ? c : lenA - lenB;
}

// The context is the collator given at registration, so CS and CS_CI share this callback. SQLite
// passes lengths in bytes and no promise of a closing NUL, so the lengths go on to ICU as they
// are.
int compare_czech(void* context, int lenA, const void* a, int lenB, const void* b) {
    UCollator* collator = static_cast<UCollator*>(context);
    if (!collator) return compare_bytes(lenA, a, lenB, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(collator, static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB, &status);
    if (U_FAILURE(status)) return compare_bytes(lenA, a, lenB, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

using CaseMapping = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// Czech letters change length in UTF-8 only rarely; a second pass sizes the result when they do.
bool map_case(CaseMapping mapping, const char* text, int length, std::string& out) {
    const UCaseMap* map = czech_case_map();
    if (!map) return false;
    // The spare 16 bytes let a slightly longer result fit in the first pass and give an empty text
    // a buffer too.
    out.resize(static_cast<size_t>(length) + 16);
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = mapping(map, out.data(), static_cast<int32_t>(out.size()), text, length, &status);
    // On overflow ICU returns the full length needed. The status must be cleared before the second
    // call, since ICU functions do nothing when handed a failure code.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<size_t>(needed));
        status = U_ZERO_ERROR;
        needed = mapping(map, out.data(), static_cast<int32_t>(out.size()), text, length, &status);
    }
    // A result that fills the buffer exactly only sets a warning about the missing terminator,
    // which U_FAILURE does not count.
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<size_t>(needed));
    return true;
}

// One body serves UPPER and LOWER: non-null user data means upper case.
void case_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is fetched before its length, because fetching may convert a number to UTF-8 and
    // the count must be that of the converted form.
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int length = sqlite3_value_bytes(argv[0]);
    const CaseMapping mapping = sqlite3_user_data(ctx) != nullptr ? ucasemap_utf8ToUpper : ucasemap_utf8ToLower;
    std::string mapped;
    if (!map_case(mapping, text, length, mapped)) {
        sqlite3_result_error(ctx, "UPPER/LOWER: text nelze převést", -1);
        return;
    }
    sqlite3_result_text(ctx, mapped.data(), static_cast<int>(mapped.size()), SQLITE_TRANSIENT);
}

void to_text_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    char buffer[40];
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        // Whole values below 1e15 print as integers: 1500.0 gives "1500" and -0.0 gives "0". The
        // bound also keeps the cast inside long long; the rest go through %.15g, so 2.5 stays
        // "2.5".
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(d));
        else
            std::snprintf(buffer, sizeof buffer, "%.15g", d);
        sqlite3_result_text(ctx, buffer, -1, SQLITE_TRANSIENT);
        return;
    }
    default:
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                            sqlite3_value_bytes(argv[0]), SQLITE_TRANSIENT);
    }
}

bool is_space(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// CAST(replace(substr(x, 1, 10), '-', '') AS INTEGER) in one call: a stored date "2026-03-15"
// gives 20260315. What SQLite does is kept for any other value too: ten characters (bytes of a
// blob), the dashes dropped, then the leading whole number after blanks and a "+", else 0.
void date_number_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Read before sqlite3_value_text, which may convert the value and leave its type undefined.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool blob = type == SQLITE_BLOB;
    const auto* text = static_cast<const unsigned char*>(blob ? sqlite3_value_blob(argv[0]) : sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    enum { Blanks, Digits } stage = Blanks;
    long long number = 0;
    int i = 0;
    for (int chars = 0; chars < 10 && i < bytes && (blob || text[i]); ++chars) {
        const int start = i++;
        // A lead byte takes its continuation bytes along, so a multi-byte letter counts as one of
        // the ten characters, as in substr.
        if (!blob && text[start] >= 0xc0)
            while (i < bytes && (text[i] & 0xc0) == 0x80) ++i;
        const unsigned char c = text[start];
        // A dash still uses up one of the ten characters: "2026-03-15" grows through 2026 and
        // 202603 to 20260315.
        if (c == '-') continue;
        if (stage == Blanks && is_space(c)) continue;
        if (stage == Blanks && c == '+') {
            stage = Digits;
            continue;
        }
        if (c < '0' || c > '9') break;
        stage = Digits;
        // Ten characters at most are read, so the number cannot pass 9999999999 and the sum cannot
        // overflow.
        number = number * 10 + (c - '0');
    }
    sqlite3_result_int64(ctx, number);
}

} // namespace

int register_sql_functions(sqlite3* db) {
    // Only the address matters, as the mark for upper case; it is static because SQLite keeps the
    // pointer after this function returns.
    static int upperTag = 1;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Each step runs only if the one before succeeded, so the first error code is what the caller
    // gets.
    int rc = sqlite3_create_collation(db, "CS", SQLITE_UTF8, czech_collator(false), compare_czech);
    if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, "CS_CI", SQLITE_UTF8, czech_collator(true), compare_czech);
    if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "UPPER", 1, flags, &upperTag, case_function, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "LOWER", 1, flags, nullptr, case_function, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "TO_TEXT", 1, flags, nullptr, to_text_function, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "DATE_NUMBER", 1, flags, nullptr, date_number_function, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_create_function(db, "IN_BOUNDS", -1, flags, nullptr, in_bounds_function, nullptr, nullptr);
    return rc;
}

} // namespace morvel::store
