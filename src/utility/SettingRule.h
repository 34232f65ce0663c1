#pragma once

#include <QString>
#include <limits>
#include <optional>

// How one setting's element reads back from the settings document, and which
// values the setting takes. A number that is no number, infinite or outside
// the setting's range takes the setting's no-data value (its default), so
// nothing non-finite reaches a layout or a limit.
class SettingRule
{
public:
    // The element's text; no value when the document lacks the element.
    using Text = std::optional<QString>;

    static SettingRule trueOnlyForTrue() { return SettingRule(Kind::TrueOnlyForTrue); }
    static SettingRule falseOnlyForFalse() { return SettingRule(Kind::FalseOnlyForFalse); }
    static SettingRule text() { return SettingRule(Kind::Text); }
    static SettingRule number() { return SettingRule(Kind::Number); }
    // The number cut toward zero.
    static SettingRule wholeNumber() { return SettingRule(Kind::WholeNumber); }

    // What a number reads as for the empty text, for a text of blanks too,
    // for the exact text "0", and for a missing element (otherwise read as
    // the empty text, which gives 0).
    SettingRule whenEmpty(double v) const;
    SettingRule whenBlank(double v) const;
    SettingRule whenZeroText(double v) const;
    SettingRule whenAbsent(double v) const;
    SettingRule within(double min, double max = std::numeric_limits<double>::infinity()) const;

    bool read(const Text &t, bool noData) const;
    QString read(const Text &t, const QString &noData) const;
    double read(const Text &t, double noData) const;
    int read(const Text &t, int noData) const;

    // The value a setter stores: the given one, or noData for a number the
    // setting does not take.
    bool accepted(bool v, bool) const { return v; }
    QString accepted(const QString &v, const QString &) const { return v; }
    double accepted(double v, double noData) const;
    int accepted(int v, int noData) const;

private:
    enum class Kind { TrueOnlyForTrue, FalseOnlyForFalse, Text, Number, WholeNumber };
    explicit SettingRule(Kind kind)
        : m_kind(kind)
    {
    }
    double numberOf(const Text &t) const;

    Kind m_kind;
    std::optional<double> m_empty;
    bool m_blankIsEmpty = false;
    std::optional<double> m_zeroText;
    std::optional<double> m_absent;
    double m_min = -std::numeric_limits<double>::infinity();
    double m_max = std::numeric_limits<double>::infinity();
};
