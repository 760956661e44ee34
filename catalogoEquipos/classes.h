// The module's fourteen classes, one declaration each, defined in the source of their family.
#pragma once

#include "catalogoEquipos/declarations.h"

namespace catalogoEquipos {

extern const ClassDecl kVersionActual;  // version.cpp
extern const ClassDecl kFabricante;     // fabricante.cpp
extern const ClassDecl kEquipo;         // equipo.cpp

extern const ClassDecl kCaldera;  // calderas.cpp
extern const ClassDecl kCalderaGasNatural;
extern const ClassDecl kCalderaBiomasa;
extern const ClassDecl kCalderaGasoil;

extern const ClassDecl kBdc;  // bombasDeCalor.cpp
extern const ClassDecl kBombaDeCalor;
extern const ClassDecl kAerotermia;
extern const ClassDecl kAerotermiaACS;

extern const ClassDecl kVentilacion;     // ventilacion.cpp
extern const ClassDecl kSistemaHibrido;  // sistemaHibrido.cpp
extern const ClassDecl kSolarTermica;    // solarTermica.cpp

}  // namespace catalogoEquipos
