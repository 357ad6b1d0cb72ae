#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

// A fifth-degree polynomial through six points "x,y", fitted by a matrix
// inverse, and its value table.
class GrapthTest2 : public engine::Component {
    ENGINE_COMPONENT(GrapthTest2, engine::Component)
public:
    static constexpr int COUNT = 6;
    using Matrix = std::vector<std::vector<double>>;

    std::array<std::string, COUNT> szArray;
    Matrix mat = Matrix(COUNT, std::vector<double>(COUNT, 0.0));
    std::string szA = "0.00004", szB = "1", szC = "1", szD = "1", szE = "1", szF = "1";

    // Fits the points into szA to szF and prints the table; a point set with
    // no single curve through it (two points on one x) is refused with a
    // message and changes nothing.
    void Func();
    // The table of the coefficients for x = 1 to 599: v(x) + 1, truncated.
    void Func2();
    // Row y, column x: the point's x to the power 5 - column.
    void SetMat(int x, int y, double value);
    // Gauss-Jordan with partial pivoting; the input is not changed. Nothing
    // (logged) for a matrix that is not square or has no inverse.
    static std::optional<Matrix> MInverse(const Matrix& matrix);

    void OnGUI() override;
};
