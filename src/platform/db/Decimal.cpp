/*
 * Keeps every intermediate step in 128-bit integers, so parsing, rescaling, sums and comparisons
 * are exact and only narrowing the result to qint64 can overflow. Doubles go through their
 * shortest fixed text, so rounding follows the printed digits. Converters to QString and double
 * are registered with QMetaType at static initialization.
 */
#include "platform/db/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

constexpr Wide kMax = std::numeric_limits<qint64>::max();
constexpr Wide kMin = std::numeric_limits<qint64>::min();

// Exact in 128 bits; callers pass differences of scales, at most 18.
Wide pow10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

bool fits(Wide v)
{
    return v >= kMin && v <= kMax;
}

qint64 narrow(Wide v)
{
    if (!fits(v))
        throw std::overflow_error("Valor decimal fora do intervalo de 18 dígitos");
    return qint64(v);
}

void checkScale(int scale)
{
    if (scale < 0 || scale > Decimal::MaxScale)
        throw std::invalid_argument("Escala decimal fora do intervalo 0..18");
}

// A plain decimal text taken apart: sign, digits before and after the point.
struct PlainNumber {
    bool negative = false;
    QStringView integer, fraction;
};

// Accepts "5", "5.", ".5" and "+5.0"; refuses an empty text, a lone sign or point, a second point,
// spaces and exponents.
std::optional<PlainNumber> split(QStringView text)
{
    PlainNumber n;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        n.negative = text[0] == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    n.integer = point < 0 ? text : text.left(point);
    n.fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (n.integer.isEmpty() && n.fraction.isEmpty())
        return std::nullopt;
    for (QStringView part : {n.integer, n.fraction})
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
    return n;
}

// The digits as one number; nothing once it leaves the 64-bit range (leading zeros are free).
std::optional<Wide> digitsValue(QStringView integer, QStringView fraction)
{
    Wide v = 0;
    for (QStringView part : {integer, fraction})
        for (QChar c : part) {
            v = v * 10 + (c.unicode() - u'0');
            // 2^63 is still allowed, the magnitude of the smallest qint64; make() checks the
            // signed value, so "-9223372036854775808" parses and the same digits without '-' do
            // not.
            if (v > kMax + 1)
                return std::nullopt;
        }
    return v;
}

std::optional<Decimal> make(bool negative, Wide magnitude, int scale)
{
    const Wide v = negative ? -magnitude : magnitude;
    if (!fits(v))
        return std::nullopt;
    return Decimal(qint64(v), scale);
}

[[maybe_unused]] const bool convertersRegistered = [] {
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    return true;
}();

} // namespace

Decimal::Decimal(qint64 units, int scale)
    : m_units(units), m_scale(scale)
{
    checkScale(scale);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    const auto n = split(text);
    // More than 18 fraction digits would need a scale above MaxScale.
    if (!n || n->fraction.size() > MaxScale)
        return std::nullopt;
    const auto magnitude = digitsValue(n->integer, n->fraction);
    if (!magnitude)
        return std::nullopt;
    // The scale is the number of fraction digits written: "1.50" gives 150 units at scale 2.
    return make(n->negative, *magnitude, int(n->fraction.size()));
}

Decimal Decimal::fromDouble(double v, int scale)
{
    checkScale(scale);
    if (!std::isfinite(v))
        throw std::overflow_error("Valor decimal inválido (infinito ou NaN)");
    // The largest double has 309 integer digits in fixed form and the smallest about 326
    // characters, so 400 bytes hold any finite value.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr;
    const QString text = QString::fromLatin1(buffer, end - buffer);
    const auto n = split(text);   // shortest fixed text is always plain
    const QString kept = n->fraction.left(scale).toString().leftJustified(scale, u'0');
    // Only the first dropped digit decides, on the magnitude: "2.675" keeps "67", sees '5' and
    // becomes 268 units; -2.675 becomes -2.68.
    const bool roundUp = n->fraction.size() > scale && n->fraction[scale] >= u'5';
    const auto magnitude = digitsValue(n->integer, kept);
    if (!magnitude)
        throw std::overflow_error("Valor decimal fora do intervalo de 18 dígitos");
    const auto d = make(n->negative, *magnitude + (roundUp ? 1 : 0), scale);
    if (!d)
        throw std::overflow_error("Valor decimal fora do intervalo de 18 dígitos");
    return *d;
}

QString Decimal::toString() const
{
    const bool negative = m_units < 0;
    // Magnitude as unsigned so that the smallest qint64 has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    // Units 5 at scale 2 pad to "005", then "0.05", so a zero integer part shows.
    QString digits = QString::number(magnitude).rightJustified(m_scale + 1, u'0');
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, u'.');
    return negative ? u'-' + digits : digits;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

Decimal Decimal::rescaled(int scale) const
{
    checkScale(scale);
    // Widening multiplies the units and can overflow, which throws; narrowing only shrinks them.
    if (scale >= m_scale)
        return Decimal(narrow(Wide(m_units) * pow10(scale - m_scale)), scale);
    const Wide divisor = pow10(m_scale - scale);
    // Division truncates toward zero and the remainder keeps the units' sign: 1.25 to scale 1 is q
    // 12, r 5, giving 1.3; -1.25 gives -1.3.
    Wide q = Wide(m_units) / divisor;
    const Wide r = Wide(m_units) % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += m_units < 0 ? -1 : 1;
    return Decimal(narrow(q), scale);
}

namespace {

// Both values in units of the larger scale; exact in 128 bits.
std::pair<Wide, Wide> aligned(const Decimal& a, const Decimal& b, int scale)
{
    return {Wide(a.units()) * pow10(scale - a.scale()), Wide(b.units()) * pow10(scale - b.scale())};
}

} // namespace

Decimal operator+(const Decimal& a, const Decimal& b)
{
    // The result takes the larger scale: 1.5 + 0.25 is 175 units at scale 2; a result outside
    // qint64 throws.
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto [x, y] = aligned(a, b, scale);
    return Decimal(narrow(x + y), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto [x, y] = aligned(a, b, scale);
    return Decimal(narrow(x - y), scale);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // 1.5 and 1.50 compare equal: both become 150 units at scale 2.
    const auto [x, y] = aligned(a, b, std::max(a.m_scale, b.m_scale));
    return x == y;
}

bool operator<(const Decimal& a, const Decimal& b)
{
    const auto [x, y] = aligned(a, b, std::max(a.m_scale, b.m_scale));
    return x < y;
}
