// Loading a station's device settings from the plant database.

#include "devices/CarregaParametrizacaoPeriferico.h"
#include "frame/Database.h"
#include "support/TestDatabase.h"

#include <QTest>

// Loads device settings through a connection opened as a demo operator and compares the returned
// record with rows written beforehand by the admin connection. The rows go in once, before the
// first test, and the test functions share them, so a test that changed them would affect the
// others. A station name with item 0 asks for the default scale, and a nonzero item asks for that
// scale. When nothing matches, the record must come back with its constructor defaults.
class TestCarregaParametrizacao : public QObject
{
    Q_OBJECT

private slots:
    // Stations of their own: EST_A has a parameter row and no scale items; EST_B has a serial
    // LIDER item and a network item without a model, the latter being the default.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("device_settings");
        const QSqlDatabase admin = m_db->admin();
        // The values make each rule visible: 'lider' and 'com4' are in lower case, 'ES' has two
        // letters where one is kept, and IMPAR stands without its accent beside an accented
        // 'ímpar' for the reader. EST_B holds 9600 and 7, which its network item leaves unset.
        Db::run(admin, R"(
            INSERT INTO nivor_pcp.parametro_balanca
                   (id_parametro_balanca, codigo_empresa, estacao, balanca, bits_segundos, bits_dados,
                    bits_parada, paridade, controle_fluxo, caracter_estab, caracter_zerada, inicio_string,
                    fim_string, porta, numero_decimais, posicoes_peso, posicoes_estab, tamanho_string,
                    sleep, utiliza_estabilizacao_balanca, quantidade_verificacao_peso, porta_leitor,
                    tipo_leitor, paridade_leitor, controle_fluxo_leitor, bits_segundos_leitor,
                    bits_parada_leitor, string_fim_leitor, porta_impressora_1, armazena_buffer,
                    terminal_sem_porta_serial, equip_clas_bits_parada)
            VALUES (901, 1, 'EST_A', 'lider', 4800, 7, 1.5, 'IMPAR', NULL, 'ES', 'I', 2, 3, 'com4', 2,
                    2, 1, 6, 50, 0, 3, 'com2', 'S', 'ímpar', 'hardware', 19200, 2, E'\r', 'Etiquetadora_2',
                    1, 0, 2),
                   (902, 1, 'EST_B', 'TOLEDO', 9600, 8, 1, 'NENHUM', 'NENHUM', 'E', 'I', 2, 3, NULL, 3,
                    2, 1, 7, 0, 1, 3, NULL, 'U', NULL, NULL, NULL, NULL, NULL, 'TSPRN', 0, 0, 0))");
        // Item 921 differs from its parameter row in port and speed (com5 and 1200 against NULL
        // and 9600), so a test can tell which table a value came from. Item 922 has padrao 1 and
        // leaves the model and speed null.
        Db::run(admin, R"(
            INSERT INTO nivor_pcp.parametro_balanca_item
                   (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
                    porta, bits_segundos, comunicacao, ip, ip_porta, tamanho_buffer, detectar_porta_serial,
                    protocolo_captura_peso, comando_leitura_balanca)
            VALUES (921, 902, 2, 0, 'BANCADA', 'com5', 1200, 'S', NULL, NULL, NULL, 0, 1, 5),
                   (922, 902, NULL, 1, 'PLATAFORMA', NULL, NULL, 'I', '10.0.0.5', 50001, 9, 1, 0, NULL))");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
    }
    void cleanupTestCase()
    {
        // The operator's handle is let go before the object that opened the connection is
        // destroyed, so no copy of the connection outlives its owner.
        m_operador = QSqlDatabase();
        m_db.reset();
    }

    void parameterRowWithoutItems()
    {
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(m_operador, 1, "EST_A");
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.Balanca, QStringLiteral("LIDER"));
        // The name LIDER in the parameter row does not choose the routine. Only an item linked to
        // a model does that here: item 921 yields M, while this station without items falls back
        // to G.
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM4"));
        QCOMPARE(p.BitsSegundos, 4800);
        QCOMPARE(p.BitsDados, 7);
        QCOMPARE(p.BitsParada, 1.5);
        QCOMPARE(p.Paridade, ppEspaco); // IMPAR without the accent
        QCOMPARE(p.ControleFluxo, cfNenhum);
        QCOMPARE(p.CaracterEstab, QStringLiteral("E"));
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.NumeroDecimais, 2);
        QCOMPARE(p.TempoEspera, 50);
        // The row's 0 must replace the record's default of 1, so this also proves that the column
        // was read.
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0);
        QCOMPARE(p.TamanhoBuffer, 0);
        // With no item row the item id reads 0, the same number a caller passes to ask for the
        // default item.
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 0.0);
        QCOMPARE(p.id_parametro_balanca.toDouble(), 901.0);
        QVERIFY(p.ArmazenaBuffer);
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
        // The accented spelling is odd parity even in lower case, unlike the scale's IMPAR above.
        QCOMPARE(p.ParidadeLeitor, ppImpar);
        QCOMPARE(p.ControleFluxoLeitor, cfHardware);
        QCOMPARE(p.BitsParadaLeitor, 2.0);
        QCOMPARE(p.StringFimLeitor, QStringLiteral("\r"));
        QCOMPARE(p.EquipClasBitsParada, 2.0);
        // Unlike the port names, a printer name keeps its case.
        QCOMPARE(p.portaImpressora1, QStringLiteral("Etiquetadora_2"));
    }

    void defaultItemAndItsFallbacks()
    {
        const TParametrizacaoPeriferico p
            = CarregaParametrizacaoPeriferico(m_operador, 1, "EST_B", 0);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 922.0);
        QCOMPARE(p.Balanca, QStringLiteral("TOLEDO")); // no model: the parameter row's name
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.balancaComunicacao, QStringLiteral("I"));
        QCOMPARE(p.balancaIP, QStringLiteral("10.0.0.5"));
        // 50001 does not fit a signed 16-bit number, so the field has to be wider than the qint16
        // ones beside it.
        QCOMPARE(p.balancaIpPorta, 50001);
        QCOMPARE(p.TamanhoBuffer, 9);
        QCOMPARE(p.detectar_porta_serial, qint16(1));
        // The item's speed is null, so the parameter row's 9600 shows through; the string size
        // comes from that row too.
        QCOMPARE(p.BitsSegundos, 9600);
        QCOMPARE(p.TamanhoString, 7);
    }

    // Asking for an item by id overrides the default mark: 921 has padrao 0 and is still the one
    // loaded, with its own port and speed.
    void chosenItem()
    {
        const TParametrizacaoPeriferico p
            = CarregaParametrizacaoPeriferico(m_operador, 1, "EST_B", 921);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 921.0);
        QCOMPARE(p.Balanca, QStringLiteral("LIDER"));
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("M"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM5"));
        QCOMPARE(p.BitsSegundos, 1200);
        QCOMPARE(p.protocoloBalancaPrix, qint16(1));
        QCOMPARE(p.ComandoLeituraPrix, qint16(5));
        QCOMPARE(p.FormaEnvioPeso, 0); // from the model
    }

    // Item 921 exists but belongs to company 1 and EST_B, so the id alone must not be enough to
    // load it.
    void noRowGivesTheDefaults_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<int>("item");
        QTest::newRow("item of another company") << 2 << "EST_B" << 921;
        QTest::newRow("item of another station") << 1 << "EST_A" << 921;
        QTest::newRow("unknown station") << 1 << "EST_Z" << 0;
        QTest::newRow("station name is a value, not SQL") << 1 << "EST_B' OR '1'='1" << 0;
    }
    void noRowGivesTheDefaults()
    {
        QFETCH(int, empresa);
        QFETCH(QString, estacao);
        QFETCH(int, item);
        const TParametrizacaoPeriferico p
            = CarregaParametrizacaoPeriferico(m_operador, empresa, estacao, item);
        QVERIFY(!p.Parametrizado);
        // These defaults are 1, whereas a filled record gets 0 for a missing column, so they show
        // that the record was left unfilled.
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QVERIFY(p.Balanca.isEmpty());
    }

    // The demo station's default scale is its network platform, read by the generic decoder.
    void demoStation()
    {
        // This station is not inserted above; the test relies on the demo data that comes with the
        // test database.
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPadrao(m_operador, 1, "ESTACAO01");
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.balancaComunicacao, QStringLiteral("I"));
    }

private:
    // Declared before the operator's handle, so that if cleanup does not run the handle is still
    // destroyed first.
    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_operador;
};

QTEST_GUILESS_MAIN(TestCarregaParametrizacao)
#include "tst_carrega_parametrizacao.moc"
