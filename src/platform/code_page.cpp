#include "platform/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <stdexcept>

namespace morvel {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

const char* icu_name(CodePage page) {
    return page == CodePage::Windows1250 ? "windows-1250" : "cp852";
}

// Undefined bytes become '?' in place of U+FFFD or SUB.
void to_unicode_question_mark(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                              UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;
    const UChar mark = u'?';
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &mark, 1, 0, err);
}

// One converter per code page and thread, opened on first use.
UConverter* converter(CodePage page) {
    thread_local ConverterPtr converters[2];
    ConverterPtr& slot = converters[page == CodePage::Windows1250 ? 0 : 1];
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        slot.reset(ucnv_open(icu_name(page), &err));
        if (U_FAILURE(err)) throw std::runtime_error(std::string("code page missing: ") + icu_name(page));
        ucnv_setSubstChars(slot.get(), "?", 1, &err);
        ucnv_setToUCallBack(slot.get(), to_unicode_question_mark, nullptr, nullptr, nullptr, &err);
        ucnv_setFallback(slot.get(), false);
    }
    ucnv_reset(slot.get());
    return slot.get();
}

} // namespace

QString first_character_missing(const QString& text, CodePage page) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        if (one != QStringLiteral("?") && to_code_page(one, page) == "?") return one;
        i += length - 1;
    }
    return {};
}

QByteArray to_code_page(const QString& text, CodePage page) {
    if (text.isEmpty()) return {};
    UConverter* conv = converter(page);
    QByteArray out(text.size() * 2 + 8, '\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                            reinterpret_cast<const UChar*>(text.utf16()),
                                            static_cast<int32_t>(text.size()), &err);
    if (U_FAILURE(err)) return QByteArray(text.size(), '?');
    out.truncate(written);
    return out;
}

QString from_code_page(const QByteArray& bytes, CodePage page) {
    if (bytes.isEmpty()) return {};
    UConverter* conv = converter(page);
    QString out(bytes.size() * 2 + 8, QChar());
    UErrorCode err = U_ZERO_ERROR;
    const int32_t written = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()),
                                          static_cast<int32_t>(out.size()), bytes.constData(),
                                          static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) return QString(bytes.size(), u'?');
    out.truncate(written);
    return out;
}

} // namespace morvel
