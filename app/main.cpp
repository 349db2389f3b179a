#include <cstdio>

int main(int, char **)
{
	std::puts("Rivo");
	return 0;
}
