-- A union fee by employee association with a percentage (0335, policy LQ012, a deduction): 1010
-- is a member of the company's union, whose statutes set the ordinary fee at 1 % of the basic
-- salary; she has authorised the company in writing to withhold it from her pay (Código
-- Sustantivo del Trabajo, art. 400). The association SIND of the concept entry holds her row
-- with the percentage 1, and the base is the basic salary liquidated in the run (the grouping
-- SBAS, "Agrup_Cpt_BA"). The fee lowers no contribution base, and it is left out of the
-- withholding's deductions (in no withholding grouping). Like the sports-club fee it takes the
-- stored hourly salary ("MnjSalario" "70"): a salary row without a desalarisation percentage then
-- writes no trace line for every employee the concept reviews.
--
-- March 2026, monthly payroll 01/MEN: 1010's basic salary of 6,800,000 x 1 / 100 = 68,000.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO, ASOCIACION) VALUES
  ('0335', 'CUOTA SINDICAL',             '2', 63, 'S', 1, 'LQ012', '', '', '', 'SIND');
INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES
  ('1010', 'SIND', '0335', 1, 0, 0);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0335', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'SBAS'),
  ('0335', 'Ag', 'Ag', 'MnjSalario',   '70');
