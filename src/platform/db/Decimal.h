#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

// Exact decimal number as the database keeps NUMERIC/DECIMAL: an integer count of units of 10^-scale
// (up to 18 digits, scale 0..18). Money and quantities travel as Decimal so that no value passes through a double.
// Arithmetic that leaves the 64-bit range throws std::overflow_error.
class Decimal
{
public:
    static constexpr int MaxScale = 18;

    Decimal() = default;
    Decimal(qint64 units, int scale);   // value = units / 10^scale

    // Plain text: optional sign, digits, optional '.' and digits ("-123.4500" has scale 4). Nothing else is accepted.
    static std::optional<Decimal> parse(QStringView text);
    // Rounds half away from zero on the shortest text of v, so 2.675 gives 2.68 at scale 2.
    static Decimal fromDouble(double v, int scale);

    QString toString() const;   // plain, exactly scale() digits after '.'
    double toDouble() const;    // the nearest double
    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    Decimal rescaled(int scale) const;   // fewer digits round half away from zero
    bool isZero() const { return m_units == 0; }

    // Exact across scales: 1.5 == 1.50.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b);
    friend bool operator<=(const Decimal& a, const Decimal& b) { return !(b < a); }
    friend bool operator>(const Decimal& a, const Decimal& b) { return b < a; }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return !(a < b); }

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
