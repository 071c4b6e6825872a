-- Reasons the operators choose from: why a line stopped, why a label was reversed, why a
-- second copy was printed.

INSERT INTO nivor_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
  (1, 'MANUTENÇÃO'),
  (2, 'FALTA DE MATÉRIA-PRIMA'),
  (3, 'PESSOAL'),
  (4, 'QUALIDADE E HIGIENIZAÇÃO'),
  (5, 'FALTA DE EMBALAGEM');

INSERT INTO nivor_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
  (101, 1, 'QUEBRA DA SERRA DE FITA'),
  (102, 1, 'FALHA NA ESTEIRA'),
  (103, 1, 'FALHA NA BALANÇA'),
  (104, 1, 'FALHA NA IMPRESSORA DE ETIQUETAS'),
  (105, 1, 'FALHA NA SELADORA A VÁCUO'),
  (201, 2, 'AGUARDANDO QUARTOS DA CÂMARA'),
  (202, 2, 'ATRASO NO ABATE'),
  (301, 3, 'INTERVALO PARA REFEIÇÃO'),
  (302, 3, 'GINÁSTICA LABORAL'),
  (303, 3, 'TROCA DE TURNO'),
  (401, 4, 'HIGIENIZAÇÃO DA LINHA'),
  (402, 4, 'INSPEÇÃO DO SIF'),
  (403, 4, 'AFIAÇÃO E TROCA DE FACAS'),
  (501, 5, 'FALTA DE CAIXAS DE PAPELÃO'),
  (502, 5, 'FALTA DE EMBALAGEM A VÁCUO');

-- Reason 5 is the company's reason for the reversal of the last label (PARAMETROS.ID_MOTIVO_ESTORNO).
INSERT INTO nivor_pcp.motivo_estorno_producao (id_motivo_estorno, descricao) VALUES
  (1, 'PESO INCORRETO NA ETIQUETA'),
  (2, 'PRODUTO ERRADO NA ETIQUETA'),
  (3, 'ETIQUETA IMPRESSA EM DUPLICIDADE'),
  (4, 'CAIXA DANIFICADA - REEMBALAGEM'),
  (5, 'ESTORNO DA ÚLTIMA ETIQUETA PELO OPERADOR');

INSERT INTO nivor_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
  (1, 'ETIQUETA DANIFICADA OU ILEGÍVEL'),
  (2, 'ETIQUETA NÃO IMPRESSA (FALHA DA IMPRESSORA)'),
  (3, 'ETIQUETA DESCOLOU DA CAIXA'),
  (4, 'REEMBALAGEM DA CAIXA');
