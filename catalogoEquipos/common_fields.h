// Declarations that several equipment classes make alike: the picture of a concrete equipment
// class, and the rated values with their six-value lists of the heat pumps and hybrid systems.
// Each class that uses them makes field objects of its own when its body runs.
#pragma once

#include <array>
#include <cstddef>

#include "catalogoEquipos/declarations.h"

namespace catalogoEquipos {

// `imagen` of a concrete equipment class: the file of its picture, kept with whatever path it
// is given; the label is not translated.
inline constexpr FieldDecl kImagenEquipo{
    "imagen",
    "CharField",
    {max_length(5000), default_(kEmptyBytes), verbose_name(U("Imagen del equipo"))}};

// The rated values and their six-value lists; each list is labelled with its own name.
inline constexpr FieldDecl kRatedValues[] = {
    {"ratedCapacity", "FloatField", {default_(kZero), verbose_name(T("ratedCapacity"))}},
    {"listadoCapacidadCalor",
     "CharField",
     {verbose_name(T("listadoCapacidadCalor")), max_length(500), default_(kSixZeros)}},
    {"ratedCOP", "FloatField", {default_(kZero), verbose_name(T("ratedCOP"))}},
    {"listadoCOP",
     "CharField",
     {verbose_name(T("listadoCOP")), max_length(500), default_(kSixZeros)}},
    {"potenciaFrio", "FloatField", {default_(kZero), verbose_name(T("potenciaFrio"))}},
    {"listadoCapacidadFrio",
     "CharField",
     {verbose_name(T("listadoCapacidadFrio")), max_length(500), default_(kSixZeros)}},
    {"ratedEER", "FloatField", {default_(kZero), verbose_name(T("ratedEER"))}},
    {"listadoEER",
     "CharField",
     {verbose_name(T("listadoEER")), max_length(500), default_(kSixZeros)}},
    {"listadoCargaParcialCalor",
     "CharField",
     {verbose_name(T("listadoCargaParcialCalor")), max_length(500), default_(kSixZeros)}},
    {"listadoCargaParcialFrio",
     "CharField",
     {verbose_name(T("listadoCargaParcialFrio")), max_length(500), default_(kSixZeros)}},
};

// One class body's fields, from the pieces given in declaration order.
template <std::size_t N, std::size_t M>
constexpr std::array<FieldDecl, N + M> join(const FieldDecl (&first)[N],
                                            const FieldDecl (&then)[M]) {
    std::array<FieldDecl, N + M> fields{};
    for (std::size_t i = 0; i < N; ++i) fields[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) fields[N + i] = then[i];
    return fields;
}

}  // namespace catalogoEquipos
