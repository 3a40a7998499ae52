-- A funeral-insurance fee (0345, LQ090, a deduction): the members of the funeral plan FUNE pay
-- its fixed monthly fee from their pay. The concept is configured by its variables alone: the
-- base is the fixed value of the employee's association row of FUNE under 0345 ("TpBase" "FOME"),
-- halved when the row has no period conditioner (a monthly fee taken in each half-month), plus
-- twice any value reported for the grouping SFUN (the fee's own adjustments; none this month).
-- An employee without a row of the plan pays nothing.
--
-- March 2026: 2005 is in the plan with a fee of 30,000 a month and no period conditioner, so the
-- second half-month deducts 30,000 / 2 = 15,000.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0345', 'SEGURO FUNERARIO', '2', 63, 'S', 1, 'LQ090', '');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('SFUN', '0345', 'SEGURO FUNERARIO', '+', 100);
INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER, FECHA_INI) VALUES
  ('2005', 'FUNE', '0345', 0, 30000, 0, '20220307');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0345', 'No', 'No', 'TpBase',        'FOME'),
  ('0345', 'Ag', 'Ag', 'Agrup_Cpt_AC',  'SFUN'),
  ('0345', 'No', 'No', 'Asociacion',    'FUNE'),
  ('0345', 'No', 'No', 'CptAsociacion', '0345');
