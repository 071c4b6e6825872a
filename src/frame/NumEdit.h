#pragma once

#include <QLineEdit>

// The module's entry field for numbers (weights, counts): a fixed number of decimals, thousands
// separators painted while it does not have the focus, typed keys filtered by the rules of
// NumEditRules, the minus key toggling the sign, and an optional range that refuses to let the
// focus go. The separators are the module's (FormatSettings).
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    // The number the text holds; 0 while the text is the control's own name.
    double value() const;
    // Writes the value in fixed notation without separators; selects all when focused.
    void setValue(double value);

    int decimals() const { return m_decimals; }
    // Rewrites the text from the current value with the new count (0 to 255).
    void setDecimals(int decimals);

    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // Left, right (the default) or centred, while editing and when painted.
    void setAlignment(Qt::Alignment alignment);

    // What the control paints while it does not have the focus.
    QString paintedText() const;

signals:
    // The value was outside [MinValue, MaxValue] when the focus tried to leave. Connected, it
    // replaces the beep.
    void OnOutOfRange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyKey(QKeyEvent *event, QChar character);
    bool refusesExit(Qt::FocusReason reason) const;

    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
    bool m_selectAllAfterClick = false;
};
