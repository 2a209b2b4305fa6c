#include "shared/core/email_check.h"

#include "shared/core/text_format.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace morvel {
namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* email_pattern() {
    static const std::unique_ptr<pcre2_code, CodeDeleter> code([] {
        static const char pattern[] = "^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$";
        int error = 0;
        PCRE2_SIZE offset = 0;
        return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
    }());
    return code.get();
}

} // namespace

bool is_valid_email(const QString& text) {
    const QByteArray subject = trim_text(text).toUtf8();
    const pcre2_code* code = email_pattern();
    if (subject.isEmpty() || code == nullptr) return false;
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code, nullptr));
    if (!match) return false;
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.constData()),
                               static_cast<PCRE2_SIZE>(subject.size()), 0, 0, match.get(), nullptr);
    return rc >= 0;
}

} // namespace morvel
