# Run by CTest before test_file_attributes in the build for Windows: makes
# <DIR>/project/WDVehicles_Stat_1.dat, a symbolic link to ../Vehicles/vehicles.dat,
# which the test writes. Whatever an earlier run left there goes first.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/project" "${DIR}/Vehicles")
file(CREATE_LINK ../Vehicles/vehicles.dat "${DIR}/project/WDVehicles_Stat_1.dat" SYMBOLIC)
