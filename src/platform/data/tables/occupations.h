// Occupations (OFI) and their salary scales (OSA). The hours-based concepts price a group of
// novelties at the monthly salary of the occupation's scale; the salary procedures read the
// scale of a replaced occupation. This library only reads them.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// OFI: one row per occupation. `INDICEOSA` names the datum that indexes the occupation's salary
// scale: "Rel_SINDICAL" (any case) indexes it by the employee's union relation.
#define TOBRA_FIELDS_OFI(F)     \
  F(CNSOFI, RowNum, 0)          \
  F(OFICIO, Text, 20)           \
  F(DESCRIPCION, Text, 150)     \
  F(NRO_PLAZAS, Short, 0)       \
  F(OCUPADAS, Short, 0)         \
  F(TABLA1, Text, 16)           \
  F(TABLA2, Text, 16)           \
  F(NIVELOF, Text, 12)          \
  F(PORC1, Real, 0)             \
  F(PORC2, Real, 0)             \
  F(RESPONSABLE, Text, 20)      \
  F(CARGOINM, Text, 20)         \
  F(DIAS_CONTRATAR, Long, 0)    \
  F(CDGCIA, Text, 20)           \
  F(CNSDANE, Long, 0)           \
  F(CNSOFCT, Long, 0)           \
  F(INDICEOSA, Text, 20)        \
  F(IND_PLANILLA, Byte, 0)      \
  F(TIP_OFC, Text, 1)           \
  F(IMAGEN_VACANTE, Text, 254)  \
  F(IMAGEN_GRAL, Text, 254)
#define TOBRA_KEYS_OFI(K) K(OFILLAVE, UNIQUE, OFICIO)
TOBRA_DECLARE_TABLE(OFI)

// OSA: the salary scale of an occupation, one row per occupation and index datum (the
// employee's union relation when the occupation's INDICEOSA says so, else blank). `SAL_MES` is
// the scale's monthly salary.
#define TOBRA_FIELDS_OSA(F) \
  F(CNSOSA, RowNum, 0)      \
  F(CNSOFI, Long, 0)        \
  F(OFICIO, Text, 20)       \
  F(DATOINDICE, Text, 20)   \
  F(SAL_MES, Real, 0)       \
  F(SAL_MIN, Real, 0)       \
  F(SAL_MXM, Real, 0)       \
  F(VLR_PRC, Text, 1)       \
  F(INC_SAL, Real, 0)       \
  F(IND_PLANILLA, Byte, 0)  \
  F(CNSEMPBP, Long, 0)      \
  F(INDICEOSA, Text, 20)    \
  F(COMPANIA, Text, 20)
#define TOBRA_KEYS_OSA(K) K(OSALLAVE, UNIQUE, OFICIO, DATOINDICE)
TOBRA_DECLARE_TABLE(OSA)

}  // namespace tobra
