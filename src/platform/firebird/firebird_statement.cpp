#include "platform/firebird/firebird_statement.h"

#include "platform/firebird/firebird_internals.h"
#include "platform/firebird/named_parameters.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace morvel::firebird {

using detail::guarded;

namespace detail {

// Where one parameter or column stands in a message buffer.
struct Slot {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned null_offset = 0;
    unsigned char_bytes = 1;  // bytes a character may take in the column's character set
    QString name;
};

} // namespace detail

namespace {

using detail::Slot;

std::vector<Slot> slots_of(Firebird::IMessageMetadata* meta) {
    return guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        std::vector<Slot> out(meta->getCount(s));
        for (unsigned i = 0; i < out.size(); ++i) {
            out[i].type = meta->getType(s, i) & ~1u;
            out[i].scale = meta->getScale(s, i);
            out[i].length = meta->getLength(s, i);
            out[i].offset = meta->getOffset(s, i);
            out[i].null_offset = meta->getNullOffset(s, i);
            out[i].name = QString::fromUtf8(meta->getAlias(s, i));
            const unsigned charset = meta->getCharSet(s, i) & 0xff;
            out[i].char_bytes = charset == 4 ? 4 : charset == 3 ? 3 : 1;  // UTF8, UNICODE_FSS
        }
        return out;
    });
}

[[noreturn]] void refuse(const QString& parameter, const QString& why) {
    throw FirebirdError(FirebirdError::Kind::Value, QStringLiteral("Parametr %1: %2").arg(parameter, why));
}

qint64 integer_of(const QVariant& value, int scale, const QString& parameter) {
    bool ok = false;
    if (scale < 0) {
        const double x = value.toDouble(&ok);
        if (!ok || !std::isfinite(x)) refuse(parameter, QStringLiteral("hodnota „%1“ není číslo").arg(value.toString()));
        const double scaled = std::round(x * std::pow(10.0, -scale));
        if (std::fabs(scaled) > 9.2e18) refuse(parameter, QStringLiteral("číslo %1 je mimo rozsah sloupce").arg(x));
        return static_cast<qint64>(scaled);
    }
    const int kind = value.typeId();
    if (kind == QMetaType::Double || kind == QMetaType::Float) {
        const double x = value.toDouble();
        if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 9.2e18)
            refuse(parameter, QStringLiteral("číslo %1 není celé").arg(x));
        return static_cast<qint64>(x);
    }
    if (kind == QMetaType::Bool) return value.toBool() ? 1 : 0;
    const qint64 n = value.toLongLong(&ok);
    if (!ok) refuse(parameter, QStringLiteral("hodnota „%1“ není celé číslo").arg(value.toString()));
    return n;
}

template <typename T> void put_integer(unsigned char* at, qint64 n, const QString& parameter) {
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        refuse(parameter, QStringLiteral("číslo %1 je mimo rozsah sloupce").arg(n));
    const T v = static_cast<T>(n);
    std::memcpy(at, &v, sizeof v);
}

ISC_DATE encode_date(const QDate& d) {
    return detail::util()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                      static_cast<unsigned>(d.day()));
}

ISC_TIME encode_time(const QTime& t) {
    return detail::util()->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                                      static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10));
}

QDate decode_date(ISC_DATE date) {
    unsigned y = 0, m = 0, d = 0;
    detail::util()->decodeDate(date, &y, &m, &d);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

QTime decode_time(ISC_TIME time) {
    unsigned h = 0, m = 0, s = 0, f = 0;
    detail::util()->decodeTime(time, &h, &m, &s, &f);
    return QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s), static_cast<int>(f / 10));
}

void put_value(unsigned char* buffer, const Slot& slot, const QVariant& value, const QString& parameter) {
    unsigned char* at = buffer + slot.offset;
    switch (slot.type) {
    case SQL_VARYING:
    case SQL_TEXT: {
        const QString text = value.toString();
        const QByteArray bytes = text.toUtf8();
        const unsigned characters = static_cast<unsigned>(text.toUcs4().size());
        if (static_cast<unsigned>(bytes.size()) > slot.length || characters > slot.length / slot.char_bytes)
            refuse(parameter, QStringLiteral("text „%1“ je delší než sloupec (nejvýše %2 znaků)")
                                  .arg(text)
                                  .arg(slot.length / slot.char_bytes));
        if (slot.type == SQL_VARYING) {
            const auto n = static_cast<unsigned short>(bytes.size());
            std::memcpy(at, &n, sizeof n);
            std::memcpy(at + sizeof n, bytes.constData(), bytes.size());
        } else {
            std::memset(at, ' ', slot.length);
            std::memcpy(at, bytes.constData(), bytes.size());
        }
        return;
    }
    case SQL_SHORT: return put_integer<qint16>(at, integer_of(value, slot.scale, parameter), parameter);
    case SQL_LONG: return put_integer<qint32>(at, integer_of(value, slot.scale, parameter), parameter);
    case SQL_INT64: return put_integer<qint64>(at, integer_of(value, slot.scale, parameter), parameter);
    case SQL_DOUBLE:
    case SQL_FLOAT: {
        bool ok = false;
        const double x = value.toDouble(&ok);
        if (!ok) refuse(parameter, QStringLiteral("hodnota „%1“ není číslo").arg(value.toString()));
        if (slot.type == SQL_DOUBLE) {
            std::memcpy(at, &x, sizeof x);
        } else {
            const float f = static_cast<float>(x);
            std::memcpy(at, &f, sizeof f);
        }
        return;
    }
    case SQL_BOOLEAN: *at = value.toBool() ? FB_TRUE : FB_FALSE; return;
    case SQL_TYPE_DATE: {
        const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!d.isValid()) refuse(parameter, QStringLiteral("hodnota „%1“ není datum").arg(value.toString()));
        const ISC_DATE v = encode_date(d);
        std::memcpy(at, &v, sizeof v);
        return;
    }
    case SQL_TYPE_TIME: {
        const QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (!t.isValid()) refuse(parameter, QStringLiteral("hodnota „%1“ není čas").arg(value.toString()));
        const ISC_TIME v = encode_time(t);
        std::memcpy(at, &v, sizeof v);
        return;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt =
            value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        if (!dt.isValid()) refuse(parameter, QStringLiteral("hodnota „%1“ není datum a čas").arg(value.toString()));
        ISC_TIMESTAMP v{encode_date(dt.date()), encode_time(dt.time())};
        std::memcpy(at, &v, sizeof v);
        return;
    }
    default: refuse(parameter, QStringLiteral("sloupec nepodporovaného typu %1").arg(slot.type));
    }
}

qint64 read_integer(const unsigned char* at, unsigned type) {
    if (type == SQL_SHORT) {
        qint16 v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    if (type == SQL_LONG) {
        qint32 v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    qint64 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

QVariant get_value(const unsigned char* buffer, const Slot& slot) {
    qint16 null_flag;
    std::memcpy(&null_flag, buffer + slot.null_offset, sizeof null_flag);
    if (null_flag) return {};
    const unsigned char* at = buffer + slot.offset;
    switch (slot.type) {
    case SQL_VARYING: {
        unsigned short n;
        std::memcpy(&n, at, sizeof n);
        return QString::fromUtf8(reinterpret_cast<const char*>(at + sizeof n), n);
    }
    case SQL_TEXT: {
        QByteArray bytes(reinterpret_cast<const char*>(at), static_cast<int>(slot.length));
        while (bytes.endsWith(' ')) bytes.chop(1);
        return QString::fromUtf8(bytes);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 n = read_integer(at, slot.type);
        if (slot.scale >= 0) return n;
        return static_cast<double>(n) / std::pow(10.0, -slot.scale);
    }
    case SQL_DOUBLE: {
        double x;
        std::memcpy(&x, at, sizeof x);
        return x;
    }
    case SQL_FLOAT: {
        float f;
        std::memcpy(&f, at, sizeof f);
        return static_cast<double>(f);
    }
    case SQL_BOOLEAN: return *at != FB_FALSE;
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, at, sizeof d);
        return decode_date(d);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, at, sizeof t);
        return decode_time(t);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, at, sizeof ts);
        return QDateTime(decode_date(ts.timestamp_date), decode_time(ts.timestamp_time));
    }
    default:
        throw FirebirdError(FirebirdError::Kind::Value,
                            QStringLiteral("Sloupec %1 je nepodporovaného typu %2.").arg(slot.name).arg(slot.type));
    }
}

void set_all_null(std::vector<unsigned char>& buffer, const std::vector<Slot>& fields) {
    const qint16 null_flag = -1;
    for (const Slot& slot : fields) std::memcpy(buffer.data() + slot.null_offset, &null_flag, sizeof null_flag);
}

unsigned message_length(Firebird::IMessageMetadata* meta) {
    return guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) { return meta->getMessageLength(s); });
}

} // namespace

struct Statement::Impl {
    std::shared_ptr<detail::TransactionHandle> handle;
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* input = nullptr;
    Firebird::IMessageMetadata* output = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    std::vector<detail::Slot> input_slots, output_slots;
    std::vector<unsigned char> input_buffer, output_buffer;
    QStringList parameter_names;            // by handle
    std::vector<QList<int>> parameter_slots; // by handle
    QString sql;
    bool has_row = false;
    unsigned type = 0;

    ~Impl() {
        close_cursor();
        if (input) input->release();
        if (output) output->release();
        if (statement) {
            try {
                guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) { statement->free(s); });
            } catch (const FirebirdError&) {
                statement->release();
            }
        }
    }

    void close_cursor() {
        if (!cursor) return;
        try {
            guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) { cursor->close(s); });
        } catch (const FirebirdError&) {
            cursor->release();
        }
        cursor = nullptr;
        has_row = false;
    }

    Firebird::ITransaction* transaction() const {
        if (!handle->transaction)
            throw FirebirdError(FirebirdError::Kind::Statement, QStringLiteral("Transakce příkazu již skončila."));
        return handle->transaction;
    }
};

namespace detail {

Statement prepare_statement(std::shared_ptr<TransactionHandle> handle, const QString& sql) {
    const NamedParameters named = parse_named_parameters(sql);
    auto d = std::make_unique<Statement::Impl>();
    d->handle = std::move(handle);
    d->sql = sql;
    const QByteArray text = named.sql.toUtf8();
    d->statement = guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        return d->handle->attachment->prepare(s, d->handle->transaction, 0, text.constData(), SQL_DIALECT_V6,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
    guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        d->type = d->statement->getType(s);
        d->input = d->statement->getInputMetadata(s);
        d->output = d->statement->getOutputMetadata(s);
    });
    d->input_slots = slots_of(d->input);
    d->output_slots = slots_of(d->output);
    d->input_buffer.assign(message_length(d->input), 0);
    d->output_buffer.assign(message_length(d->output), 0);
    set_all_null(d->input_buffer, d->input_slots);
    for (auto it = named.positions.begin(); it != named.positions.end(); ++it) {
        d->parameter_names << it.key();
        d->parameter_slots.push_back(it.value());
    }
    return Statement(std::move(d));
}

} // namespace detail

Statement::Statement(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::parameter(const QString& name) const {
    QString key = name.toLower();
    if (key.startsWith(QLatin1Char(':'))) key.remove(0, 1);
    const auto at = d_->parameter_names.indexOf(key);
    if (at < 0)
        throw FirebirdError(FirebirdError::Kind::Statement, QStringLiteral("Příkaz nemá parametr %1.").arg(name));
    return static_cast<int>(at);
}

void Statement::bind(int parameter, const QVariant& value) {
    const QString& name = d_->parameter_names.at(parameter);
    for (int position : d_->parameter_slots[static_cast<size_t>(parameter)]) {
        const Slot& slot = d_->input_slots.at(static_cast<size_t>(position));
        const qint16 null_flag = value.isNull() ? -1 : 0;
        if (!value.isNull()) put_value(d_->input_buffer.data(), slot, value, name);
        std::memcpy(d_->input_buffer.data() + slot.null_offset, &null_flag, sizeof null_flag);
    }
}

int Statement::execute() {
    d_->close_cursor();
    Firebird::ITransaction* t = d_->transaction();
    const bool returns_row = !d_->output_slots.empty();
    guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        d_->statement->execute(s, t, d_->input, d_->input_buffer.data(), returns_row ? d_->output : nullptr,
                               returns_row ? d_->output_buffer.data() : nullptr);
    });
    d_->has_row = returns_row;
    return static_cast<int>(
        guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) { return d_->statement->getAffectedRecords(s); }));
}

void Statement::open() {
    d_->close_cursor();
    Firebird::ITransaction* t = d_->transaction();
    d_->cursor = guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        return d_->statement->openCursor(s, t, d_->input, d_->input_buffer.data(), d_->output, 0);
    });
}

bool Statement::next() {
    if (!d_->cursor) return false;
    const int result = guarded(FirebirdError::Kind::Statement, {},
                               [&](auto* s) { return d_->cursor->fetchNext(s, d_->output_buffer.data()); });
    d_->has_row = result == Firebird::IStatus::RESULT_OK;
    return d_->has_row;
}

int Statement::column_count() const { return static_cast<int>(d_->output_slots.size()); }

QStringList Statement::column_names() const {
    QStringList names;
    for (const Slot& slot : d_->output_slots) names << slot.name;
    return names;
}

QVariant Statement::value(int column) const {
    if (!d_->has_row) throw FirebirdError(FirebirdError::Kind::Statement, QStringLiteral("Příkaz nemá řádek ke čtení."));
    return get_value(d_->output_buffer.data(), d_->output_slots.at(static_cast<size_t>(column)));
}

QVariant Statement::value(const QString& column) const {
    for (size_t i = 0; i < d_->output_slots.size(); ++i)
        if (d_->output_slots[i].name.compare(column, Qt::CaseInsensitive) == 0) return value(static_cast<int>(i));
    throw FirebirdError(FirebirdError::Kind::Statement, QStringLiteral("Příkaz nemá sloupec %1.").arg(column));
}

} // namespace morvel::firebird
