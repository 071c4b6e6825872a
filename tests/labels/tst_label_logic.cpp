// The pure rules of label composition: the register-layout statement and its lines, template
// placeholders, label parameters, box number pictures, the automatic-production reading, print
// file names, the 8-bit code page and PORT.INI; and of the box validation: its messages with
// numbers and dates, the closing of a generic order item, the received item's balance.

#include "frame/Errors.h"
#include "labels/Cp1252.h"
#include "labels/LayoutRegistroSql.h"
#include "labels/MarcadoresModelo.h"
#include "labels/NomeArquivoImpressao.h"
#include "labels/NomeColunaLayout.h"
#include "labels/NumeroCaixa.h"
#include "labels/ParametrosEtiqueta.h"
#include "labels/PastaImpressao.h"
#include "labels/PortaImpressao.h"
#include "labels/ValidacaoCaixa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each optional part a neutral default, so that a test row names just the parts it
// exercises. A default QVariant is null and stands for a field with no FORMATO; fixo and apara are
// 0/1 flags, and tamanho comes before fixo in the argument list although the two are easily
// swapped, both being int.
CampoLayout campo(int registro, const QString &tipo, const QString &conteudo, int tamanho = 0,
    int fixo = 0, int apara = 0, const QVariant &formato = {})
{
    CampoLayout c;
    c.ordemRegistro = registro;
    c.tipo = tipo;
    c.conteudo = conteudo;
    c.tamanho = tamanho;
    c.fixo = fixo;
    c.eliminaEspacoVazio = apara;
    c.formato = formato;
    return c;
}

// Each entry holds the server's name of the column, then the name layouts use for it, then its
// kind. The two names differ just for descricao/DESCRICAO, which lets a test tell which of them is
// matched and which is written into the SQL. FOTO is there to have a column that is neither text,
// number nor date.
const QList<ColunaDados> kColunas = {
    { "TEXTO", "TEXTO", TipoColunaDados::Texto },
    { "PESO", "PESO", TipoColunaDados::Numero },
    { "DIA", "DIA", TipoColunaDados::DataHora },
    { "descricao", "DESCRICAO", TipoColunaDados::Texto },
    { "FOTO", "FOTO", TipoColunaDados::Outro },
};

// The two settings differ in their separators: the first character is the decimal one, as the
// expected messages show (2.5 with kEstacao, -4,75 with kModulo). Tests use both to prove that a
// message follows the settings it is given and not a global locale.
const FormatSettings kEstacao { QStringLiteral("dd/MM/yyyy"), u'.', u',' };
const FormatSettings kModulo { QStringLiteral("dd/MM/yyyy"), u',', u'.' };

} // namespace

// Table-driven tests in the Qt Test manner: a slot named with the suffix _data fills rows, and the
// slot of the same name without it runs once for each row, reading the columns by name with
// QFETCH. A column name in addColumn and the variable in QFETCH must therefore agree in spelling
// and type. The functions under test get their data, settings, clock and file lookup as arguments,
// so no database or printer is needed; the print folder test alone works on real, temporary
// directories.
class TestLabelLogic : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts are the exact SQL, including the space in front of each expression, since the
    // statement builder joins them as they come. The rows cross the field type (constant or
    // column), the column's kind, fixed width and trimming.
    void fieldExpressions_data()
    {
        QTest::addColumn<CampoLayout>("campo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fixed constant")
            << campo(1, "C", "^FO10", 8, 1) << " RPAD('^FO10', 8) AS \"X1\"";
        // Trimming wins over the fixed width: with both flags set the result has TRIM and no RPAD,
        // so the 8 does not appear. The quote in the content is doubled to stay within the
        // literal.
        QTest::newRow("fixed constant trimmed")
            << campo(1, "C", "a'b", 8, 1, 1) << " TRIM('a''b') AS \"X1\"";
        // The field belongs to register 2 and yet the alias is X1: the alias is whatever the
        // caller passes, not something derived here from the register.
        QTest::newRow("free constant") << campo(2, "K", "^XA") << " '^XA' AS \"X1\"";
        // The cast gives the NULL a type, which a bare NULL would lack when the server looks for
        // the function to call.
        QTest::newRow("empty constant is no value")
            << campo(1, "C", "", 3, 1) << " RPAD(CAST(NULL AS text), 3) AS \"X1\"";
        // A number is trimmed before it is padded, so the width of 10 counts from its first
        // visible character. In the NLS argument the first character is the decimal separator and
        // the second the grouping one: 1.5 prints with a comma. Its inner quotes are doubled
        // because the argument is itself a literal.
        QTest::newRow("fixed number")
            << campo(1, "V", "PESO", 10, 1, 0, "FM990D000")
            << " RPAD(TRIM(nivor.to_char_nls(CAST(\"PESO\" AS numeric), 'FM990D000', "
               "'NLS_NUMERIC_CHARACTERS='',.''')), 10) AS \"X1\"";
        // The width of 10 is ignored here because the field is not fixed; tamanho has an effect
        // only together with fixo.
        QTest::newRow("free number trimmed")
            << campo(1, "V", "PESO", 10, 0, 1, "FM990D000")
            << " TRIM(nivor.to_char_nls(CAST(\"PESO\" AS numeric), 'FM990D000', "
               "'NLS_NUMERIC_CHARACTERS='',.''')) AS \"X1\"";
        // A missing format still fills its place in the call, as a typed NULL, so the call keeps
        // its three arguments.
        QTest::newRow("free number without format")
            << campo(1, "V", "PESO")
            << " nivor.to_char_nls(CAST(\"PESO\" AS numeric), CAST(NULL AS text), "
               "'NLS_NUMERIC_CHARACTERS='',.''') AS \"X1\"";
        // Unlike the number, the date is padded without an inner TRIM, and its conversion takes no
        // separators.
        QTest::newRow("fixed date")
            << campo(1, "V", "DIA", 10, 1, 0, "DD/MM/YYYY")
            << " RPAD(nivor.to_char_data(CAST(\"DIA\" AS timestamp), 'DD/MM/YYYY'), 10) AS \"X1\"";
        QTest::newRow("free text") << campo(1, "V", "TEXTO") << " \"TEXTO\" AS \"X1\"";
        QTest::newRow("fixed text trimmed")
            << campo(1, "V", "TEXTO", 5, 1, 1) << " TRIM(\"TEXTO\") AS \"X1\"";
        // An unquoted alias comes back from this server in lower case; the field names it in
        // upper case and the statement selects it by the server's name.
        QTest::newRow("unquoted alias") << campo(1, "V", "DESCRICAO") << " \"descricao\" AS \"X1\"";
        // An empty expression means that the field yields no column. The statement builder relies
        // on it to leave the field out, see statementNamesRepeatedColumns.
        QTest::newRow("other kind of column is skipped") << campo(1, "V", "FOTO") << "";
    }
    void fieldExpressions()
    {
        // Inside this slot the fetched variable hides the helper function of the same name, so no
        // new field can be built here.
        QFETCH(CampoLayout, campo);
        QFETCH(QString, esperado);
        QCOMPARE(expressaoCampo(campo, kColunas, "X1"), esperado);
    }

    void layoutTextCannotLeaveItsQuotes()
    {
        // A CONTEUDO that tries to close its identifier names no column and is refused; a FORMATO
        // that tries to close its literal stays inside it.
        QVERIFY_THROWS_EXCEPTION(
            ModuleError, expressaoCampo(campo(1, "V", "PESO\" , (SELECT 1) \""), kColunas, "X1"));
        // A column whose real name contains a double quote is still usable: it is found by its
        // plain name and then written with the quote doubled, as SQL identifiers require.
        const QList<ColunaDados> estranha = { { "a\"b", "a\"b", TipoColunaDados::Texto } };
        QCOMPARE(expressaoCampo(campo(1, "V", "a\"b"), estranha, "X1"),
            QString(" \"a\"\"b\" AS \"X1\""));
        // The quote after the 9 is doubled, so the literal ends only after the two dashes and the
        // whole FORMATO remains data for the conversion function.
        QVERIFY(
            expressaoCampo(campo(1, "V", "PESO", 0, 0, 0, "9'); DROP TABLE x; --"), kColunas, "X1")
                .contains("'9''); DROP TABLE x; --'"));
    }

    // The lookup is by the layout's name and is case-sensitive: Peso does not find PESO, and
    // descricao does not find the column whose layout name is DESCRICAO, although that is exactly
    // the server's name. An unknown name must throw rather than yield an empty expression, which
    // would silently drop the field from the label.
    void missingColumnFailsTheLayout_data()
    {
        QTest::addColumn<QString>("conteudo");
        QTest::newRow("no such column") << "NAO_EXISTE";
        QTest::newRow("another case") << "Peso";
        QTest::newRow("the server's lower case of an unquoted alias") << "descricao";
    }
    void missingColumnFailsTheLayout()
    {
        QFETCH(QString, conteudo);
        QVERIFY_THROWS_EXCEPTION(
            ModuleError, expressaoCampo(campo(1, "V", conteudo), kColunas, "X1"));
    }

    // The server folds an unquoted name to lower case, so the returned name alone cannot tell peso
    // written plainly from "peso" written in quotes. The SQL text decides: the rows that return
    // the same peso expect PESO when it is unquoted there and peso when it is quoted.
    void layoutNamesOfDataColumns_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("layout");
        QTest::newRow("unquoted alias") << "peso"
                                        << "SELECT 1 AS peso"
                                        << "PESO";
        QTest::newRow("unquoted column") << "peso"
                                         << "SELECT peso FROM t"
                                         << "PESO";
        QTest::newRow("quoted upper case") << "PESO"
                                           << "SELECT 1 AS \"PESO\""
                                           << "PESO";
        // A capital letter in the returned name already proves that it was quoted, since folding
        // would have removed it; such a name is kept as it is.
        QTest::newRow("quoted mixed case") << "Peso"
                                           << "SELECT 1 AS \"Peso\""
                                           << "Peso";
        QTest::newRow("quoted lower case") << "peso"
                                           << "SELECT 1 AS \"peso\""
                                           << "peso";
        // The table prefix in front of the quoted name must not hide the quotes from the search.
        QTest::newRow("quoted column of a table") << "peso"
                                                  << "SELECT t.\"peso\" FROM t"
                                                  << "peso";
    }
    void layoutNamesOfDataColumns()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, sql);
        QFETCH(QString, layout);
        QCOMPARE(nomeColunaLayout(servidor, sql), layout);
    }

    // Traces the aliases through one register: 'a' takes X1, TEXTO takes X1_1, FOTO yields nothing
    // and uses up no number, the U field gets X1UNICODE outside the count, and 'b' goes on with
    // X1_2. Register 2 starts afresh with X2. The aliases matter because linhasLayoutRegistro and
    // textoDiretoLayoutRegistro later read the register and the Unicode mark back from them.
    void statementNamesRepeatedColumns()
    {
        const QList<CampoLayout> campos = { campo(1, "C", "a"), campo(1, "V", "TEXTO"),
            campo(1, "V", "FOTO"), campo(1, "U", "TEXTO"), campo(1, "C", "b"), campo(2, "C", "c") };
        // The data statement becomes a subquery, where a closing semicolon would be a syntax
        // error, so it is cut off together with the blanks around it.
        const SqlLayoutRegistro r
            = montaSqlLayoutRegistro(campos, kColunas, "SELECT 1 FROM dual;\n ");
        QVERIFY(r.unicode);
        QCOMPARE(r.sql,
            QString(
                "SELECT  'a' AS \"X1\", \r \"TEXTO\" AS \"X1_1\", \r \"TEXTO\" AS \"X1UNICODE\", \r"
                " 'b' AS \"X1_2\", \r 'c' AS \"X2\"   FROM (SELECT 1 FROM dual\n) dados"));
        // With no fields the statement still selects one NULL column, so each data row still gives
        // a result row. The line break before the closing parenthesis is needed for SQL that ends
        // in a line comment: on the same line, "-- fim" would swallow the parenthesis.
        const SqlLayoutRegistro vazio = montaSqlLayoutRegistro({}, kColunas, "SELECT 1 -- fim");
        QVERIFY(!vazio.unicode);
        QCOMPARE(vazio.sql, QString("SELECT NULL LINHA FROM (SELECT 1 -- fim\n) dados"));
    }

    // Each result row gives one line per register: the cells whose names share the register number
    // are joined in column order, and the joined line is then trimmed.
    void registerLines_data()
    {
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QList<QStringList>>("linhas");
        QTest::addColumn<QStringList>("esperado");
        const QStringList tres = { "X1", "X1_1", "X1_2", "X2", "X2_1", "X2_2" };
        // " a", "b" and "c " join to " abc " and are trimmed to "abc". The blanks go from the ends
        // of the line, not from each cell.
        QTest::newRow("two registers, one row")
            << tres << QList<QStringList> { { " a", "b", "c ", "d", "e", "f  " } }
            << QStringList { "abc", "def" };
        QTest::newRow("two registers, two rows")
            << tres
            << QList<QStringList> { { "a", "b", "c", "d", "e", "f" },
                   { "g", "h", "i", "j", "k", "l" } }
            << QStringList { "abc", "def", "ghi", "jkl" };
        // The column name carries no register number here, as in the statement built for a layout
        // without fields. Each row must still count as a line, since the number of lines follows
        // the number of rows.
        QTest::newRow("no fields: one empty line per row")
            << QStringList { "linha" } << QList<QStringList> { { "" }, { "" } }
            << QStringList { "", "" };
        // The three blanks after AB are the padding that puts CD in its position; trimming each
        // cell instead of the line would shift the second field to the left.
        QTest::newRow("fixed width padding kept inside the line, cut at its end")
            << QStringList { "X1", "X1_1" } << QList<QStringList> { { "AB   ", "CD   " } }
            << QStringList { "AB   CD" };
        // The number is read whole, up to the underscore or the end. Comparing by prefix would
        // pull X10 and X10_1 into register 1 and give a single "abc".
        QTest::newRow("register 10 is not register 1")
            << QStringList { "X1", "X10", "X10_1" } << QList<QStringList> { { "a", "b", "c" } }
            << QStringList { "a", "bc" };
        // Trimming covers more than blanks: the tab in front and the character 0x01 at the end are
        // removed as well.
        QTest::newRow("control characters at the ends go too")
            << QStringList { "X1" } << QList<QStringList> { { "\t^XA\x01" } }
            << QStringList { "^XA" };
    }
    void registerLines()
    {
        QFETCH(QStringList, nomes);
        QFETCH(QList<QStringList>, linhas);
        QFETCH(QStringList, esperado);
        QCOMPARE(linhasLayoutRegistro(nomes, linhas), esperado);
    }

    // A column whose name ends in UNICODE holds hexadecimal UTF-16 with the low byte first: 41 00
    // 42 00 is U+0041 U+0042, "AB", and E3 00 is U+00E3. The cells are joined without breaks
    // between registers or rows and without trimming, so the blank after ^FS survives in front of
    // the x.
    void directTextDecodesUnicodeColumns()
    {
        const QStringList nomes = { "X1", "X1UNICODE", "X2" };
        QCOMPARE(textoDiretoLayoutRegistro(
                     nomes, { { "^FD", "41004200", "^FS " }, { "x", "E300", "y" } }),
            QString("^FDAB^FS x\u00E3y"));
    }

    void templatePlaceholders_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        // The search for a placeholder is case-sensitive but the replacement is not: once <<PESO>>
        // occurs as the column is named, the other spellings are filled in too. The next row has
        // no exact spelling, so nothing starts the replacement.
        QTest::newRow("exact case triggers, every case replaced") << "<<PESO>>|<<peso>>|<<Peso>>"
                                                                  << "1,5|1,5|1,5";
        QTest::newRow("only another case: kept") << "<<peso>>"
                                                 << "<<peso>>";
        // The prefix UNICODE asks for the same hexadecimal decoding as in register layouts: TXT
        // holds 41004200 and prints as AB.
        QTest::newRow("unicode") << "^FD<<UNICODE TXT>>^FS"
                                 << "^FDAB^FS";
        QTest::newRow("unknown name kept") << "<<NADA>><<UNICODE NADA>>"
                                           << "<<NADA>><<UNICODE NADA>>";
        // A null value empties its placeholder, while an unknown name leaves it standing. A time
        // of exactly midnight is dropped from the text, so DIA shows the date alone and HORA shows
        // date and time.
        QTest::newRow("null is empty, dates short") << "[<<VAZIO>>][<<DIA>>][<<HORA>>]"
                                                    << "[][01/02/2024][01/02/2024 10:20:30]";
    }
    void templatePlaceholders()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        // Just the decimal separator is set; the date and time patterns come from the defaults of
        // FormatSettings, so changing those defaults changes the expected dates above.
        FormatSettings formato;
        formato.decimalSeparator = u',';
        const QList<ColunaValor> colunas = { { "PESO", 1.5 }, { "TXT", "41004200" },
            { "VAZIO", QVariant(QMetaType::fromType<QString>()) },
            { "DIA", QDateTime(QDate(2024, 2, 1), QTime(0, 0)) },
            { "HORA", QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30)) } };
        QCOMPARE(preencheModelo(modelo, colunas, formato), esperado);
    }

    void sqlParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("esperado");
        // Names are compared without regard to case and listed in order of first appearance, in
        // the spelling found first: :b repeats :B and adds nothing.
        QTest::newRow("in order, once")
            << "SELECT :B, :a FROM x WHERE y = :b" << QStringList { "B", "a" };
        // A colon counts as a parameter only in plain SQL text. The row passes through a string
        // literal, a quoted identifier, a cast, a dollar-quoted string, a line comment ended by
        // its line break and a block comment before the one real parameter.
        QTest::newRow("quotes, comments and casts hold none")
            << "SELECT ':X', \":Y\", z::text, $q$:W$q$ -- :C\n /* :D */ FROM t WHERE n = "
               ":NUMERO_CAIXA"
            << QStringList { "NUMERO_CAIXA" };
        QTest::newRow("doubled quote stays inside")
            << "SELECT 'it''s :X' , :Y" << QStringList { "Y" };
    }
    void sqlParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, esperado);
        QCOMPARE(ParametrosSQL(sql), esperado);
    }

    // Covers the path from the SQL's parameter names to a list with values: names are matched in
    // any letter case, stored in the vocabulary's upper-case spelling, and looked up again in any
    // case.
    void parameterList()
    {
        TEtiqueta e;
        e.numeroCaixa = "123";
        e.pesoLiquido = 2.5;
        // With no production line the company is the label's own, hence the 7 expected below. With
        // a line set, the template rule is another one, see companyOfTheLine.
        e.idLinhaProducao = 0;
        e.codigoEmpresa = 7;
        const TParametrosEtiquetaList lista = declaraParametrosModelo(
            "SELECT :peso, :NUMERO_CAIXA, :EMPRESA, :RASTREABILIDADE FROM dual", e, {});
        QCOMPARE(lista.Count(), 4);
        // The vocabulary's order, not the SQL's.
        QCOMPARE(lista.Get(0).nome, QString("NUMERO_CAIXA"));
        QCOMPARE(lista.Get(1).nome, QString("PESO"));
        QCOMPARE(lista.GetParam("numero_caixa")->valor.toString(), QString("123"));
        QCOMPARE(lista.GetParam("empresa")->valor.toInt(), 7);
        // An unknown name gives an empty result and no exception, so a caller has to test the
        // result before using it.
        QVERIFY(!lista.GetParam("FOO"));

        // The list accepts names that differ only in case; the lookup then returns the one added
        // first, here the value 1.
        TParametrosEtiquetaList duas;
        duas.Add({ "X", 1, TipoDadoParametro::Inteiro });
        duas.Add({ "x", 2, TipoDadoParametro::Inteiro });
        QCOMPARE(duas.GetParam("X")->valor.toInt(), 1);

        // Register layouts do not know the template-only names.
        QVERIFY(!parametroEtiqueta("RASTREABILIDADE", TipoLayout::Registro, e, {}));
        QVERIFY(parametroEtiqueta("rastreabilidade", TipoLayout::Modelo, e, {}));
    }

    void companyOfTheLine()
    {
        TEtiqueta e;
        e.codigoEmpresa = 7;
        e.idLinhaProducao = 3;
        ValoresParametrosBanco semEmpresa;
        QCOMPARE(
            parametroEtiqueta("CODIGO_EMPRESA", TipoLayout::Registro, e, semEmpresa)->valor.toInt(),
            7);
        QVERIFY(
            parametroEtiqueta("CODIGO_EMPRESA", TipoLayout::Modelo, e, semEmpresa)->valor.isNull());
        ValoresParametrosBanco comEmpresa;
        comEmpresa.empresaDaLinha = 2;
        QCOMPARE(parametroEtiqueta("EMPRESA", TipoLayout::Modelo, e, comEmpresa)->valor.toInt(), 2);
    }

    // The bound value takes the declared type, not the type it arrived in: the text "12.5" becomes
    // a double. A null stays null but still carries the type double, so the type is not lost when
    // there is no value.
    void bindValues()
    {
        QCOMPARE(valorParaBind({ "PESO", "12.5", TipoDadoParametro::Flutuante }), QVariant(12.5));
        QVERIFY(valorParaBind({ "PESO", QVariant(), TipoDadoParametro::Flutuante }).isNull());
        QCOMPARE(valorParaBind({ "PESO", QVariant(), TipoDadoParametro::Flutuante }).typeId(),
            int(QMetaType::Double));
        // Written as try and catch because the message is checked as well as the throw. QFAIL ends
        // the slot if the conversion lets the text through.
        try {
            valorParaBind({ "ID_PALLET", "abc", TipoDadoParametro::Flutuante });
            QFAIL("a text that is not a number was bound");
        } catch (const ModuleError &erro) {
            QCOMPARE(erro.message(),
                QString(
                    "Atenção Problemas no parâmetro ID_PALLET com valor abc e tipo de dados 6"));
        }
    }

    // A 0 in the picture is a place that is always printed and a # one that is printed only when
    // there is a digit for it. Surplus digits are never cut off here: 123456789 in "0000" comes
    // out whole, which is why the box number has to check the length itself.
    void pictures_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("8 digits") << 1234.0 << "00000000"
                                  << "00001234";
        QTest::newRow("more digits than places") << 123456789.0 << "0000"
                                                 << "123456789";
        QTest::newRow("optional digits") << 0.0 << "#"
                                         << "";
        QTest::newRow("optional then zero") << 5.0 << "##00"
                                            << "05";
        // Text in quotes is copied without the quotes, and the hyphen outside them is copied too.
        QTest::newRow("text around") << 42.0 << "\"CX\"-0000"
                                     << "CX-0042";
        // Digits are placed from the right, passing over the hyphen: 1234 fills the last three
        // places with 234 and leaves 001 for the first three.
        QTest::newRow("literal inside") << 1234.0 << "000-000"
                                        << "001-234";
        QTest::newRow("grouping") << 1234567.0 << "#,##0"
                                  << "1,234,567";
        QTest::newRow("decimals, halves away from zero") << 2.345 << "0.00"
                                                         << "2.35";
        // 0.0625 is exact in binary, so the third decimal is a true tie: rounding away from zero
        // gives 0.063, where rounding to even would give 0.062.
        QTest::newRow("negative") << -0.0625 << "0.000"
                                  << "-0.063";
        QTest::newRow("two at least") << 6.0 << "00"
                                      << "06";
        QTest::newRow("three digits past two") << 123.0 << "00"
                                               << "123";
    }
    void pictures()
    {
        QFETCH(double, valor);
        QFETCH(QString, picture);
        QFETCH(QString, esperado);
        QCOMPARE(formataPicture(valor, picture), esperado);
    }

    // The number is the sequence in its picture followed by the factory code in three digits: 1234
    // with factory 7 gives 00001234 and 007. An empty format falls back to a default picture,
    // which has eight places when none is passed.
    void boxNumbers_data()
    {
        QTest::addColumn<double>("sequencia");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("imprimeEmpresa");
        QTest::addColumn<QString>("fabrica");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("default with factory") << 1234.0 << "" << true << "7"
                                              << "00001234007";
        QTest::newRow("company picture") << 345.0 << "000000000" << true << "12"
                                         << "000000345012";
        // The factory is not read when it is not printed, so the x does no harm here.
        QTest::newRow("without factory") << 1234.0 << "" << false << "x"
                                         << "00001234";
        // A factory that cannot be read as a number gives an empty result instead of an exception;
        // a caller has to treat the empty text as no number at all.
        QTest::newRow("factory not a number") << 1234.0 << "" << true << "A1"
                                              << "";
        QTest::newRow("empty factory") << 1234.0 << "" << true << ""
                                       << "";
        // The largest value nine places can hold is still accepted; one more is refused in
        // boxNumberPastItsPicture. The pair fixes the limit exactly.
        QTest::newRow("the company picture full") << 999999999.0 << "000000000" << true << "1"
                                                  << "999999999001";
        QTest::newRow("the job's default full") << 99999999.0 << "" << false << ""
                                                << "99999999";
    }
    void boxNumbers()
    {
        QFETCH(double, sequencia);
        QFETCH(QString, formato);
        QFETCH(bool, imprimeEmpresa);
        QFETCH(QString, fabrica);
        QFETCH(QString, esperado);
        QCOMPARE(montaNumeroCaixa(sequencia, formato, imprimeEmpresa, fabrica), esperado);
    }

    // A value with more digits than the picture holds would make a longer number, which the
    // plant's reading layouts (cutting it out of the bar code by position) cannot read: refused.
    void boxNumberPastItsPicture_data()
    {
        QTest::addColumn<double>("sequencia");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("mensagem");
        // The first mark receives the value and the second the number of places. The text blames
        // the company's picture; the rows with an empty format expect the other wording, which
        // names the default.
        const QString empresa = "O número da caixa (%1) excede os %2 dígitos do formato de "
                                "numeração da empresa! Avise o supervisor.";
        QTest::newRow("one past the company picture")
            << 1000000000.0 << "000000000"
            << "00000000" << empresa.arg("1000000000", "9");
        QTest::newRow("one past the job's default")
            << 100000000.0 << ""
            << "00000000"
            << "O número da caixa (100000000) excede os 8 dígitos do formato de numeração "
               "padrão! Avise o supervisor.";
        // The default picture is an argument, so the limit and the number in the message move from
        // 8 to 9 with it.
        QTest::newRow("one past the station's default")
            << 1000000000.0 << ""
            << "000000000"
            << "O número da caixa (1000000000) excede os 9 dígitos do formato de numeração "
               "padrão! Avise o supervisor.";
        QTest::newRow("optional digits hold digits too") << 12345.0 << "####"
                                                         << "00000000" << empresa.arg("12345", "4");
        // Capacity counts the # and 0 places alone: in this picture they are four, and the quoted
        // text, the hyphen and the comma add none, so five digits do not fit.
        QTest::newRow("literal text and grouping hold none")
            << 12345.0 << "\"CX\"-#,##0"
            << "00000000" << empresa.arg("12345", "4");
        // Only places before the decimal point count, one in "0.00", because the number of a box
        // is whole.
        QTest::newRow("decimal places hold no digit of the number")
            << 123.0 << "0.00"
            << "00000000" << empresa.arg("123", "1");
        QTest::newRow("a picture without digits") << 1.0 << "CX"
                                                  << "00000000" << empresa.arg("1", "0");
    }
    void boxNumberPastItsPicture()
    {
        QFETCH(double, sequencia);
        QFETCH(QString, formato);
        QFETCH(QString, padrao);
        QFETCH(QString, mensagem);
        // The factory is a valid "1", so the picture is the only reason left for a refusal. Only
        // the specific exception is caught: any other one escapes and fails the test.
        try {
            const QString numero = montaNumeroCaixa(sequencia, formato, true, "1", padrao);
            QFAIL(qPrintable("numbered " + numero));
        } catch (const NumeroCaixaExcedido &erro) {
            QCOMPARE(erro.message(), mensagem);
        }
    }

    // The text is the reading, the pieces in at least two digits and the weight in grams, parted
    // by percent signs. Kilograms are multiplied by 1000 and written without needless decimals:
    // 12.345 gives 12345g, 0.5 gives 500g, and 1.0005 keeps its fraction as 1000.5g.
    void stringPlc_data()
    {
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<double>("pecas");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("grams of a float weight")
            << "0012345" << 6.0 << 12.345 << "0012345%06%12345g";
        QTest::newRow("half a kilo") << "A1" << 3.0 << 0.5 << "A1%03%500g";
        QTest::newRow("fraction of a gram") << "B" << 12.0 << 1.0005 << "B%12%1000.5g";
    }
    void stringPlc()
    {
        QFETCH(QString, leitura);
        QFETCH(double, pecas);
        QFETCH(double, peso);
        QFETCH(QString, esperado);
        QCOMPARE(montaStringPlc(leitura, pecas, peso), esperado);
    }

    // The file lookup and the clock are passed in, so the test decides which names are taken and
    // what time it is. The set is captured by reference: names added between the calls are seen by
    // the next one.
    void printFileNames()
    {
        const QDateTime agora(QDate(2025, 3, 14), QTime(9, 5, 7));
        QSet<QString> existentes;
        const auto existe = [&](const QString &n) { return existentes.contains(n); };
        const auto relogio = [&] { return agora; };
        QCOMPARE(escolheArquivoImpressao("/t/NIVOR", "00001234007", existe, relogio),
            QString("/t/NIVOR/etiqueta_00001234007"));
        existentes << "/t/NIVOR/etiqueta_00001234007";
        // The plain name is taken, so day, month, two-digit year and time are appended directly to
        // the number: 14/03/2025 09:05:07 becomes 140325_09_05_07.
        QCOMPARE(escolheArquivoImpressao("/t/NIVOR", "00001234007", existe, relogio),
            QString("/t/NIVOR/etiqueta_00001234007140325_09_05_07"));
        existentes << "/t/NIVOR/etiqueta_00001234007140325_09_05_07";
        // With the second name taken as well there is no third attempt: the result is empty, and a
        // caller must not open a file by it.
        QCOMPARE(escolheArquivoImpressao("/t/NIVOR", "00001234007", existe, relogio), QString());
        // A number cannot lead the file out of its folder.
        QCOMPARE(escolheArquivoImpressao("/t/NIVOR", "../../etc/x", existe, relogio),
            QString("/t/NIVOR/etiqueta_.._.._etc_x"));
    }

    // The print files' folder: the user's own and closed to others; a link planted in its place
    // is refused, never followed.
    void privatePrintFolder()
    {
        // Uses lstat so that a link would be reported as itself and not as its target, and masks
        // the result down to the permission bits.
        const auto modo = [](const QString &caminho) {
            struct stat info
            {
            };
            ::lstat(QFile::encodeName(caminho).constData(), &info);
            return info.st_mode & 0777;
        };
        QTemporaryDir base;
        const QString pasta = pastaPrivadaImpressao(base.path());
        // The user's number is part of the name, so users who share one base directory do not meet
        // in the same folder.
        QCOMPARE(pasta, base.filePath(QString("NIVOR-%1").arg(::getuid())));
        QCOMPARE(modo(pasta), mode_t(0700));
        ::chmod(QFile::encodeName(pasta).constData(), 0755);
        // An existing folder is reused, but its mode is set again: opened to 0755 by the line
        // above, it must be back at 0700 after the call.
        QCOMPARE(pastaPrivadaImpressao(base.path()), pasta);
        QCOMPARE(modo(pasta), mode_t(0700));

        QTemporaryDir outra;
        QTemporaryDir alvo;
        // The link stands under the very name the function will look for and points to a real
        // directory of the same user. Owner and type of the target would pass, so only a check of
        // the link itself can lead to the refusal.
        QVERIFY(QFile::link(alvo.path(), outra.filePath(QString("NIVOR-%1").arg(::getuid()))));
        QVERIFY_THROWS_EXCEPTION(ModuleError, pastaPrivadaImpressao(outra.path()));
    }

    // The euro sign and the ž sit at 0x80 and 0x9E, where Latin-1 has control codes, so a plain
    // Latin-1 conversion would fail here. A character outside the page becomes a question mark,
    // and the way back cannot restore it.
    void codePage()
    {
        const QString texto = QString::fromUtf8("ÇÃO €ž é\u4E2D");
        const QByteArray bytes = paraCp1252(texto);
        QCOMPARE(bytes, QByteArray("\xC7\xC3O \x80\x9E \xE9?"));
        QCOMPARE(deCp1252(bytes), QString::fromUtf8("ÇÃO €ž é?"));
    }

    // TSPRN and PRN are recognised in upper case only; tsprn falls through to an ordinary device,
    // like LPT1. The last two checks read the port back from its file line, with the blanks after
    // the tag removed, and from a line written by linhaArquivoPorta.
    void ports()
    {
        QCOMPARE(classificaPorta("generic"), TipoPorta::Generic);
        QCOMPARE(classificaPorta("TSPRN"), TipoPorta::ImpressoraAtual);
        QCOMPARE(classificaPorta("PRN"), TipoPorta::ImpressoraAtual);
        QCOMPARE(classificaPorta("tsprn"), TipoPorta::Dispositivo);
        QCOMPARE(classificaPorta("LPT1"), TipoPorta::Dispositivo);
        QCOMPARE(portaDaLinha("[PORTA]    LPT2"), QString("LPT2"));
        QCOMPARE(portaDaLinha(linhaArquivoPorta("COM3")), QString("COM3"));
    }

    // The messages are built while the rows are filled, and the test slot merely compares texts.
    // Line breaks are a bare \r, and numbers and dates follow the settings passed in.
    void boxValidationMessages_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("remaining pieces with decimals")
            << mensagemPecasRastreabilidade(3, 2.5, kEstacao)
            << "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (3) "
               "ultrapassou a quantidade restante possível(2.5) em Relação a Matéria Prima que "
               "Entrou na Produção!";
        QTest::newRow("remaining pieces below zero, module separator")
            << mensagemPecasRastreabilidade(10, -4.75, kModulo)
            << "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (10) "
               "ultrapassou a quantidade restante possível(-4,75) em Relação a Matéria Prima que "
               "Entrou na Produção!";
        QTest::newRow("factory code of the line")
            << mensagemCodigoFabrica(3, kEstacao)
            << "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
               "Linha código => 3";
        QTest::newRow("minimum pieces") << mensagemQuantidadeMinima(
            8) << "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 8 )";
        QTest::newRow("maximum pieces")
            << mensagemQuantidadeMaxima(14)
            << "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 14 )";
        // The order number arrives as a double and must print as 1001, with no decimals.
        QTest::newRow("manual production of an order read as a number")
            << mensagemProducaoManual("1011", 1001.0, kEstacao)
            << "Operação não permitida! Já existe lançamento de produção manual para este produto "
               "1011 e OP 1001 !";
        QTest::newRow("weight range, three decimals and Kg") << mensagemFaixaPeso(
            10, 22.5, kEstacao) << "Peso inválido!\rDeve estar entre 10.000 Kg e 22.500 Kg";
        // Weights have three fixed decimals: 0.0625 rounds up to 0,063 and 1234.5 is filled to
        // 1234,500, without a thousands separator.
        QTest::newRow("weight range, rounded, module separator, no grouping") << mensagemFaixaPeso(
            0.0625, 1234.5, kModulo) << "Peso inválido!\rDeve estar entre 0,063 Kg e 1234,500 Kg";
        QTest::newRow("stock horizon")
            << mensagemDiasFuturosEstoque(QDate(2025, 3, 20), QDate(2025, 3, 16), kEstacao)
            << "Data de Produção(20/03/2025) inválida!!\rA maior data possível setada nos "
               "parâmetros de Materiais (parâmetro \"Dias Futuro Estoque\") é 16/03/2025.\r"
               "Altere o parâmetro ou modifique a data de produção na Ordem de Produção.";
        QTest::newRow("expiry") << mensagemValidade(QDate(2025, 3, 1), kEstacao)
                                << "Data de Validade(01/03/2025) inválida!!";
        QTest::newRow("yield, code trimmed")
            << mensagemRendimento(" 1011 ")
            << "Rendimento ativado!!!\rProduto 1011 não possui \"parâmetro de rendimento\" "
               "cadastrado.\rProcesso abortado!";
        // The values are chosen for the formatting: 1234567.891 must keep all its whole digits and
        // not shrink to six significant ones, 0.005 must round up to 0.01, and the time 15:40 must
        // not show in the date.
        TRastreioOrigem saldo;
        saldo.idOrdemRecebimento = 900;
        saldo.dataRecebimento = QDateTime(QDate(2025, 3, 14), QTime(15, 40));
        saldo.idRastreioOrigem = 901;
        saldo.pesoRecepcionado = 1234567.891;
        saldo.pesoProduzido = 0.005;
        QTest::newRow("received item balance, two decimals past six digits")
            << mensagemSaldoRastreio(saldo, kEstacao)
            << "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 1234567.89 Kg, "
               "Quantidade Produzida 0.01 Kg. Ordem de Recebimento 900 de 14/03/2025 ID. "
               "Rastreio: 901";
    }
    void boxValidationMessages()
    {
        QFETCH(QString, mensagem);
        QFETCH(QString, esperado);
        QCOMPARE(mensagem, esperado);
    }

    // An item closes when its total including the new box is strictly above the limit of 110: 105
    // + 6 = 111 closes it, 105 + 5 = 110 does not. For the unit U the total is the number of boxes
    // plus this one, so 109 + 1 stays open and 110 + 1 closes, whatever the weight.
    void genericItemClosing_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<double>("caixas");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<double>("pesoLiquido");
        QTest::addColumn<bool>("conclui");
        // Programmed 100 kg (or 100 boxes) with 10 % tolerance: 110.
        QTest::newRow("105 kg and a box of 6") << "A" << 7.0 << 105.0 << "P" << 6.0 << true;
        QTest::newRow("105 kg and a box of 5 reach it")
            << "A" << 7.0 << 105.0 << "P" << 5.0 << false;
        QTest::newRow("kg whatever the unit but U") << "A" << 7.0 << 105.0 << "KG" << 6.0 << true;
        QTest::newRow("units count boxes, not kg") << "A" << 109.0 << 2000.0 << "U" << 6.0 << false;
        QTest::newRow("the box past the units") << "A" << 110.0 << 0.0 << "U" << 0.0 << true;
        QTest::newRow("only an active item") << "P" << 7.0 << 105.0 << "P" << 6.0 << false;
    }
    void genericItemClosing()
    {
        QFETCH(QString, situacao);
        QFETCH(double, caixas);
        QFETCH(double, peso);
        QFETCH(QString, unidade);
        QFETCH(double, pesoLiquido);
        // QTEST compares the result with the named column of the current row, which is why that
        // column is not fetched above.
        QTEST(
            concluiItemGenerico({ situacao, caixas, peso, 110 }, unidade, pesoLiquido), "conclui");
    }

    // The balance is 5 and the comparison is strict: 5.001 is too much, 5.0 uses it up exactly and
    // passes. It binds only items measured in kilograms, with the unit read in any letter case;
    // the rows with another unit or none pass even at 6.
    void receivedItemBalance_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<double>("pesoLiquido");
        QTest::addColumn<bool>("insuficiente");
        QTest::newRow("kilograms past the balance") << "KG" << 5.001 << true;
        QTest::newRow("any letter case") << "kg" << 6.0 << true;
        QTest::newRow("mixed case") << "Kg" << 6.0 << true;
        QTest::newRow("exactly the balance") << "KG" << 5.0 << false;
        QTest::newRow("units are not bound") << "UN" << 6.0 << false;
        QTest::newRow("no receipt, no unit") << "" << 6.0 << false;
    }
    void receivedItemBalance()
    {
        QFETCH(QString, unidade);
        QFETCH(double, pesoLiquido);
        TRastreioOrigem saldo;
        saldo.saldoProduzir = 5;
        saldo.unidadeMedida = unidade;
        QTEST(saldoRastreioInsuficiente(saldo, pesoLiquido), "insuficiente");
    }
};

// Runs the slots without creating an application object, so nothing tested here may depend on one,
// such as an event loop. The include after it is needed because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_APPLESS_MAIN(TestLabelLogic)
#include "tst_label_logic.moc"
