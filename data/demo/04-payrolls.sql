-- The company's two payrolls: monthly staff (type 01, class MEN, 30 days of 8 hours) and
-- half-monthly plant staff (type 02, class QUI, 15 days of 8 hours).
INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES
  (1, '01', 'NOMINA MENSUAL', 240, 8, 30),
  (2, '02', 'NOMINA QUINCENAL', 240, 8, 15);
INSERT INTO CNM (CLASE_NOM, DESCRIPCION, DIAS_VAC, PRIM_VAC, TP_PRIM, DIAS_P_SERV, CLASE_ANTG) VALUES
  ('MEN', 'EMPLEADOS ADMINISTRATIVOS', 15, 0, '', 30, '01'),
  ('QUI', 'OPERARIOS DE PLANTA', 15, 0, '', 30, '01');
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO, MND_PATRON, NIT, RAZON_SOCIAL) VALUES
  ('01', 'MEN', 'NOMINA MENSUAL ADMINISTRATIVOS', 'C', 'COP', '900123456', 'INDUSTRIAS ANDINAS DEMO SAS'),
  ('02', 'QUI', 'NOMINA QUINCENAL PLANTA', 'C', 'COP', '900123456', 'INDUSTRIAS ANDINAS DEMO SAS');

-- Run settings (VSV). An employee who retires inside the period without a final settlement is
-- still liquidated, up to the retirement date ("liq:CtrolRet" "S").
INSERT INTO VSV (CLAVE, TIPO, DESCRIPCION, VALOR) VALUES
  ('liq:CtrolRet', 'Alfanumerica', 'Control de Retirados sin LQE', 'S');
