// Tables behind the run's configuration: the settings store, the yearly legal values, the
// concept variables, the period calendar and the generic tables.
//
// The payroll function library reads them and keeps what it read in memory for the run;
// the run driver and the procedures also read `CPR` and `CVR` by key and by statement.
#pragma once

#include <string_view>

#include "platform/data/table.h"

namespace tobra {

// VSV: the settings store, one row per setting key. Keys are spelled as each reader spells them
// ("liq:CtlVcmtCtr", "LIQ:TOPEHEDIA"), so the key is unique without regard to case.
#define TOBRA_FIELDS_VSV(F) \
  F(CLAVE, Text, 40)        \
  F(TIPO, Text, 12)         \
  F(DESCRIPCION, Text, 100) \
  F(VALOR, Text, 255)       \
  F(CDGCIA, Text, 20)
#define TOBRA_KEYS_VSV(K) K(VSVLLAVE, UNIQUE, CLAVE)
TOBRA_DECLARE_TABLE(VSV)

// ESSO: the yearly legal values decreed for the country ("SALARIOS" minimum salary,
// "SUBTRANSP" transport subsidy, "UVT" tax value unit), one row per year and key.
#define TOBRA_FIELDS_ESSO(F) \
  F(ANO, Text, 4)            \
  F(CLAVE, Text, 20)         \
  F(VALOR, Real, 0)
#define TOBRA_KEYS_ESSO(K) K(ESSOLLAVE, UNIQUE, ANO, CLAVE)
TOBRA_DECLARE_TABLE(ESSO)

// CVR: concept variables. One row per concept, relation kind ("No", "Ag", "RS", "RL", "NM"),
// qualifier of that kind and variable name; DATO is the untyped value each reader interprets.
#define TOBRA_FIELDS_CVR(F)  \
  F(CONCEPTO, Text, 4)       \
  F(RELACION, Text, 2)       \
  F(ARGUMENTO, Text, 20)     \
  F(VARIABLE_, Text, 20)     \
  F(TP_VARIABLE, Text, 12)   \
  F(DATO, Text, 20)          \
  F(DESCRIPCION, Text, 40)   \
  F(REGLA, Text, 255)        \
  F(CDGCIA, Text, 20)
#define TOBRA_KEYS_CVR(K) K(CVRLLAVE, DUP, CONCEPTO, RELACION, ARGUMENTO, VARIABLE_)
TOBRA_DECLARE_TABLE(CVR)

// CPR: the period calendar, one row per payroll type, class, year, month and period of the
// month. Periods are zero-padded texts ("02"). The ten conditioners decide which concepts are
// liquidated in the period; the ten period variables are numbers read by slot.
#define TOBRA_FIELDS_CPR(F)     \
  F(TIPO_NOM, Text, 4)          \
  F(CLASE_NOM, Text, 4)         \
  F(ANO, Text, 4)               \
  F(MES, Text, 2)               \
  F(PERIODO, Text, 2)           \
  F(DESCRIPCION, Text, 30)      \
  F(MENSAJE, Text, 150)         \
  F(F_INI, Date, 0)             \
  F(F_FIN, Date, 0)             \
  F(MES_CONTABLE, Text, 2)      \
  F(F_CIERRE, DateTime, 0)      \
  F(CON_PER_01, Text, 2)        \
  F(CON_PER_02, Text, 2)        \
  F(CON_PER_03, Text, 2)        \
  F(CON_PER_04, Text, 2)        \
  F(CON_PER_05, Text, 2)        \
  F(CON_PER_06, Text, 2)        \
  F(CON_PER_07, Text, 2)        \
  F(CON_PER_08, Text, 2)        \
  F(CON_PER_09, Text, 2)        \
  F(CON_PER_10, Text, 2)        \
  F(VAR_PER_01, Real, 0)        \
  F(VAR_PER_02, Real, 0)        \
  F(VAR_PER_03, Real, 0)        \
  F(VAR_PER_04, Real, 0)        \
  F(VAR_PER_05, Real, 0)        \
  F(VAR_PER_06, Real, 0)        \
  F(VAR_PER_07, Real, 0)        \
  F(VAR_PER_08, Real, 0)        \
  F(VAR_PER_09, Real, 0)        \
  F(VAR_PER_10, Real, 0)        \
  F(ESTADO, Text, 1)            \
  F(TIPOPERIODO, Text, 1)       \
  F(TIPOLIQ, Text, 1)           \
  F(FECHATASA, Date, 0)         \
  F(FCH_INI_TUR, Date, 0)       \
  F(FCH_FIN_TUR, Date, 0)       \
  F(D_P, Real, 0)               \
  F(D_N, Real, 0)               \
  F(ESTADO_TUR, Text, 1)        \
  F(DIVIDEMESCTBLE, Text, 1)    \
  F(CDGCIA, Text, 20)           \
  F(IND_UNIFICA, Text, 1)       \
  F(ANO_UNIF, Text, 4)          \
  F(MES_UNIF, Text, 2)          \
  F(PERIODO_UNIF, Text, 2)
#define TOBRA_KEYS_CPR(K) K(CPRLLAVE, UNIQUE, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO)
TOBRA_DECLARE_TABLE(CPR)

// TGE: generic tables of the company, one value per table, code and field ("Tge:Labor", a
// labour code, "Tge:LabValor": the rate of that labour). VALOR is untyped text.
#define TOBRA_FIELDS_TGE(F) \
  F(TABLA, Text, 20)        \
  F(CODIGO, Text, 20)       \
  F(CAMPO, Text, 20)        \
  F(VALOR, Text, 60)
#define TOBRA_KEYS_TGE(K) K(TGELLAVE, UNIQUE, TABLA, CODIGO, CAMPO)
TOBRA_DECLARE_TABLE(TGE)

// Clears the thread's CPR buffer and sets the key of one period's calendar row (CPR:CPRLLAVE):
// payroll type, class, year, month and period. setRunPeriodKey takes the run identity of the
// globals (GLO:TIPO_NOM, GLO:CLASE_NOM, GLO:ANO, GLO:MES, GLO:PRD).
void setPeriodKey(std::string_view type, std::string_view payrollClass, std::string_view year,
                  std::string_view month, std::string_view period);
void setRunPeriodKey();

}  // namespace tobra
