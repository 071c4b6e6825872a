#pragma once

#include "lookup/LookupStatement.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantMap>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QShortcut;
class QSqlQueryModel;
class QTableView;

// The generic lookup: shows the rows of any SELECT the caller gives, lets the operator search
// by any column with an operator and sort by clicking a column title, and returns one column
// of the chosen row.
class TF_PesquisaGlobal5 : public QDialog
{
    Q_OBJECT

public:
    enum pgStyle { pgSingle, pgWordSearch };

    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // The connection the lookup runs on; while none is set, the module's connection.
    void setDatabase(const QSqlDatabase &db) { m_db = db; }

    // Shows the rows of sql modally. Result is the value of the 1-based resultColumn in the
    // chosen row, or null when the window was closed any other way than OK; the return tells
    // whether it was closed with OK. defaultOperator and defaultSearchColumn are 1-based
    // positions in the operator list and among the result's columns. A statement the server
    // refuses throws DatabaseError before anything is shown.
    bool Open(const QString &sql, int resultColumn, QVariant &result,
        const QString &sortColumn = {}, pgStyle style = pgWordSearch, int defaultOperator = 3,
        int defaultSearchColumn = 2);
    // The same with the caller's values bound to its statement by name, the way every caller
    // of the module opens it (":valor" is the search's own value).
    bool Open(const QString &sql, const QVariantMap &binds, int resultColumn, QVariant &result);

    // Open's steps apart, for a caller that shows the window itself: prepare runs the
    // statement and sets the window up; chosenValue is what the last close chose; closeQuery
    // lets the rows go.
    void prepare(const QString &sql, int resultColumn, const QString &sortColumn = {},
        pgStyle style = pgWordSearch, int defaultOperator = 3, int defaultSearchColumn = 2,
        const QVariantMap &binds = {});
    const QVariant &chosenValue() const { return m_chosen; }
    void closeQuery();

    // What "&Localizar" and a click on a column title do; DatabaseError when the server
    // refuses, with the rows and the statement left as they were.
    void Localizar();
    void sortByColumn(int column);

    const LookupStatement &statement() const { return m_statement; }

    QFrame *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QPushButton *B_Localiza = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *B_OK = nullptr;
    QPushButton *B_Cancela = nullptr;
    QSqlQueryModel *Query = nullptr;

    // The window's popup menu and the search field's own.
    QMenu *PopupMenu1 = nullptr;
    QAction *Localizar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Localizar2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool openWith(const QString &sql, const QVariantMap &binds, int resultColumn, QVariant &result,
        const QString &sortColumn, pgStyle style, int defaultOperator, int defaultSearchColumn);
    void buildControls();
    void buildMenus();
    QSqlDatabase database() const;
    void reopen(const LookupStatement &statement);
    void searchFromField();
    void enterPressed();
    QVariant currentValue() const;

    QSqlDatabase m_db;
    LookupStatement m_statement;
    QSqlRecord m_columns;
    int m_resultColumn = 1;
    pgStyle m_style = pgWordSearch;
    QVariant m_chosen;
    QShortcut *m_localizarKey = nullptr;
};

// The module's lookup window, between library load and LibExit (see LookupWindows).
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
